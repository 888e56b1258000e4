#pragma once
// The encodings in which option values are read and written: check boxes 0
// or 1, option buttons -1 (chosen) or 0, lists by 0-based index with -1 for
// "nothing chosen". Writing a value through these helpers changes the
// control the way a user would, so its toggled/currentIndexChanged handling
// runs whenever the value actually changes.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <cstdint>

namespace yorne {

inline int16_t checkValue(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

// Accepts 0 and 1 only; any other value is refused (false) and nothing
// changes, as a check box refuses a value it cannot hold.
inline bool setCheckValue(QCheckBox* box, int value)
{
    if (value != 0 && value != 1) return false;
    box->setChecked(value == 1);
    return true;
}

inline int16_t optionValue(const QAbstractButton* button)
{
    return button->isChecked() ? -1 : 0;
}

// Any non-zero value chooses the button (the others of its group drop out);
// 0 clears it, even when that leaves its group with nothing chosen.
inline void setOptionValue(QAbstractButton* button, int value)
{
    if (value != 0) {
        button->setChecked(true);
        return;
    }
    if (!button->isChecked()) return;
    // An exclusive group refuses to clear its chosen button; lift that for
    // the moment of the write.
    QButtonGroup* group = button->group();
    const bool wasExclusive = group && group->exclusive();
    if (wasExclusive) group->setExclusive(false);
    const bool wasAuto = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(wasAuto);
    if (wasExclusive) group->setExclusive(true);
}

inline int16_t listIndex(const QComboBox* list)
{
    return int16_t(list->currentIndex());
}

// Selects `index`, or nothing for -1. An index the list does not have is
// refused (false) and the selection stays.
inline bool setListIndex(QComboBox* list, int index)
{
    if (index < -1 || index >= list->count()) return false;
    list->setCurrentIndex(index);
    return true;
}

} // namespace yorne
