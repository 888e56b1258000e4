#pragma once
// What a screen reader finds on the board and the console. The digit
// cells and the stop-name display paint themselves, so they get their own
// accessible interfaces: a fare cell reads as its ticket and its fare
// (「整理券 3、230円」), the stop-name display as the stop on display. The
// console's read-outs read as what they show and what it is.

class QLabel;
class QString;
class QWidget;

namespace yorne {

class Form1;
class OptionModel;

// Installs the interfaces for the whole process, once; before any of the
// widgets they describe is made, since an interface once made is kept.
void installBoardAccessibility();

// The board's cells read by the options that put information numbers in
// place of fares.
void readBoardCellsBy(Form1& board, const OptionModel& options);

// A label that shows a value (a read-out): it reads as caption and value,
// and as 表示なし while empty.
void setReadoutCaption(QLabel& label, const QString& caption);

// Names the console's controls that their captions do not name (a sign,
// a picture, a list of digits), found by their designed names.
void nameConsoleControls(QWidget& console);

} // namespace yorne
