// The options dialog's controls as editors of the option model: each control
// is bound to its option by number, once, here.

#include "settings/IniValues.h"
#include "settings/OptionModel.h"
#include "settings/OptionValues.h"
#include "settings/frmOption.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace yorne {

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
        refusable_[size_t(number)] = true;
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
        refusable_[size_t(number)] = true;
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

    bindText(1, Text2[0]);
    bindText(2, Text2[1]);
    bindCheck(3, Check1);
    for (int i = 0; i < 3; ++i)
        bindColour(4 + i, Command5[size_t(i)]);
    bindList(7, Combo2);
    bindCheck(8, Check2);
    for (size_t i = 0; i < kOption3Order.size(); ++i)
        bindOption(9 + int(i), Option3[size_t(kOption3Order[i])]);
    for (int i = 0; i < 3; ++i)
        bindText(17 + i, txtSelectPanel[size_t(i)]);

    for (int i = 0; i < 3; ++i)
        bindColour(20 + i, Command8[size_t(i)]);
    bindCheck(23, Check3[0]);
    bindList(24, Combo4[0]);
    bindCheck(25, Check3[4]);
    bindCheck(26, Check3[1]);
    bindList(27, Combo4[1]);
    bindCheck(28, Check3[2]);
    bindList(29, Combo4[2]);
    bindCheck(30, Check3[3]);
    bindList(31, Combo4[4]);
    bindList(32, Combo4[3]);

    bindColour(33, Command9[0]);
    bindColour(34, Command9[1]);
    bindList(35, Combo3);
    bindCheck(36, Check4);

    bindText(37, txtSelectSound[0]);
    bindText(38, txtSelectSound[1]);
    bindOption(39, Option2[0]);
    bindOption(40, Option2[1]);
    bindOption(41, Option6[0]);
    bindOption(42, Option6[1]);
    bindText(43, txtSelectSound[7]);
    bindList(44, Combo1);
    for (int i = 0; i < 3; ++i)
        bindText(45 + i, txtSelectSound[size_t(8 + i)]);
    bindOption(48, Option2[2]);
    bindOption(49, Option2[3]);
    bindOption(50, Option7[0]);
    bindOption(51, Option7[1]);
    bindText(52, txtSelectSound[3]);
    for (int i = 0; i < 3; ++i)
        bindText(53 + i, txtSelectSound[size_t(4 + i)]);

    bindCheck(56, chkUseSeiriPrev);
    bindText(57, txtSeiriPlgDir);
    for (int i = 0; i < 3; ++i)
        bindOption(58 + i, Option4[size_t(i)]);
    // The fixed date is a label: only the model writes it.
    showOption_[61] = [this, &model] { Label10->setText(model.text(61)); };
    Label10->setText(model.text(61));

    connect(&model, &OptionModel::valueChanged, this, [this](int number) {
        if (number >= 1 && number <= kOptionValueCount && showOption_[size_t(number)])
            showOption_[size_t(number)]();
    });
}

} // namespace yorne
