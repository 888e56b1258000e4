#pragma once
// The one store of the user options for the whole run. The options dialog's
// controls edit it; everything else reads the options from it by name when
// it acts, and the settings file copies them out of it. A value written by
// program is shown by the dialog's control, whose own handling then runs as
// after a user's change; a write that changes nothing notifies nothing.

#include "settings/BoardFace.h"
#include "settings/IniValues.h"

#include <QObject>
#include <QString>
#include <cstdint>

namespace yorne {

class OptionModel : public QObject {
    Q_OBJECT
public:
    explicit OptionModel(QObject* parent = nullptr) : QObject(parent) {}

    // Every option under its name, in the encodings of the settings file:
    // check boxes 0 or 1, option buttons -1 (chosen) or 0, lists by index
    // with -1 for none, colours 0x00BBGGRR.
    const Options& values() const { return values_; }

    // Option `number` (1..kOptionValueCount) as a number or a text: 0 or
    // the empty text for a number that is no option of that kind.
    int32_t number(int number) const;
    QString text(int number) const;
    // Writes option `number`; a number is taken in the option's own width.
    // Returns whether the value changed: only then valueChanged(number) is
    // notified. A number that is no option of that kind changes nothing.
    bool setNumber(int number, int32_t value);
    bool setText(int number, const QString& value);
    // The same writes by name: `option` is a field of values().
    bool set(const int16_t& option, int32_t value) { return setNumber(numberOf(&option), value); }
    bool set(const int32_t& option, int32_t value) { return setNumber(numberOf(&option), value); }
    bool set(const QString& option, const QString& value) { return setText(numberOf(&option), value); }
    // The number of a field of values(); 0 for anything else.
    int numberOf(const void* option) const;

    // What the backlight switch shows for state 0 (OFF), 1 (ON1) or 2 (ON2).
    BacklightLook backlightLook(int16_t state) const;

    // An option button's value read as "chosen".
    static bool chosen(int16_t optionValue) { return optionValue != 0; }

signals:
    void valueChanged(int number);

private:
    Options values_;
};

} // namespace yorne
