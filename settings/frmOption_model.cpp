// The options dialog's controls as editors of the option model: each row of
// the option table binds the control of its designed name to its option.

#include "settings/IniValues.h"
#include "settings/OptionModel.h"
#include "settings/OptionValues.h"
#include "settings/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <variant>

namespace yorne {

namespace {

// The field type each kind of control edits.
bool fieldFitsKind(const OptionRow& row)
{
    Options probe;
    const OptionField field = row.field(probe);
    switch (row.kind) {
    case OptionKind::Text:
    case OptionKind::Label:
        return std::holds_alternative<QString*>(field);
    case OptionKind::Colour:
        return std::holds_alternative<int32_t*>(field);
    case OptionKind::Check:
    case OptionKind::Choice:
    case OptionKind::List:
        return std::holds_alternative<int16_t*>(field);
    }
    return false;
}

// The control of an option row, found by its designed name and kind. A
// row without its control, or with a field its control cannot edit, is a
// fault of the table that no settings file could work around: it stops the
// program at the first dialog, in every test.
template <typename Control> Control* controlOf(const QWidget& dialog, const OptionRow& row)
{
    auto* control = dialog.findChild<Control*>(QLatin1String(row.control));
    if (!control || !fieldFitsKind(row))
        qFatal("option %d: no control %s of its kind, or a field of another type", row.number, row.control);
    return control;
}

} // namespace

void frmOption::bindModel()
{
    OptionModel& model = *model_;
    // How each kind of control shows its option and reports its value; a
    // control that refuses or corrects a value gives the model its own.
    auto bind = [&](int number, std::function<int32_t()> read, std::function<void(int32_t)> show) {
        showOption_[size_t(number)] = [&model, number, read, show] {
            show(model.number(number));
            model.setNumber(number, read());
        };
        model.setNumber(number, read());
    };
    auto bindText = [&](int number, QLineEdit* edit) {
        // Every text the file holds fits: a code page 932 character takes at
        // least one byte and is one UTF-16 unit. Qt's own limit is half that.
        edit->setMaxLength(kIniMaxTextBytes);
        connect(edit, &QLineEdit::textChanged, this,
                [&model, number](const QString& t) { model.setText(number, t); });
        showOption_[size_t(number)] = [&model, number, edit] {
            if (edit->text() != model.text(number)) edit->setText(model.text(number));
        };
        model.setText(number, edit->text());
    };
    auto bindCheck = [&](int number, QCheckBox* box) {
        connect(box, &QCheckBox::toggled, this,
                [&model, number, box] { model.setNumber(number, checkValue(box)); });
        bind(
            number, [box] { return int32_t(checkValue(box)); }, [box](int32_t v) { setCheckValue(box, v); });
    };
    auto bindOption = [&](int number, QRadioButton* button) {
        connect(button, &QAbstractButton::toggled, this,
                [&model, number, button] { model.setNumber(number, optionValue(button)); });
        bind(
            number, [button] { return int32_t(optionValue(button)); },
            [button](int32_t v) { setOptionValue(button, v); });
    };
    auto bindList = [&](int number, QComboBox* list) {
        connect(list, &QComboBox::currentIndexChanged, this,
                [&model, number, list] { model.setNumber(number, listIndex(list)); });
        bind(
            number, [list] { return int32_t(listIndex(list)); },
            [list](int32_t v) { setListIndex(list, v); });
    };
    auto bindColour = [&](int number, ColourButton* button) {
        connect(button, &ColourButton::colourChanged, this,
                [&model, number](uint32_t c) { model.setNumber(number, int32_t(c)); });
        bind(
            number, [button] { return int32_t(button->colour()); },
            [button](int32_t v) { button->setColour(uint32_t(v)); });
    };

    auto bindLabel = [&](int number, QLabel* label) {
        // A label is no editor: only the model writes it.
        showOption_[size_t(number)] = [&model, number, label] { label->setText(model.text(number)); };
        label->setText(model.text(number));
    };

    for (const OptionRow& row : kOptionTable) {
        switch (row.kind) {
        case OptionKind::Text:
            bindText(row.number, controlOf<QLineEdit>(*this, row));
            break;
        case OptionKind::Label:
            bindLabel(row.number, controlOf<QLabel>(*this, row));
            break;
        case OptionKind::Check:
            bindCheck(row.number, controlOf<QCheckBox>(*this, row));
            break;
        case OptionKind::Choice:
            bindOption(row.number, controlOf<QRadioButton>(*this, row));
            break;
        case OptionKind::List:
            bindList(row.number, controlOf<QComboBox>(*this, row));
            break;
        case OptionKind::Colour:
            bindColour(row.number, controlOf<ColourButton>(*this, row));
            break;
        }
    }

    connect(&model, &OptionModel::valueChanged, this, [this](int number) {
        if (number >= 1 && number <= kOptionValueCount && showOption_[size_t(number)])
            showOption_[size_t(number)]();
    });
}

} // namespace yorne
