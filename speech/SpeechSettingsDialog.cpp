/*
 * Lets the user adjust the voice and hear the result before anything is kept. build() fills the
 * controls once from tuning_.settings(); after that the controls themselves hold the state, and
 * chosen() reads them back for a sample as well as for keeping. Samples pass through speak(),
 * which hands the tuning the unsaved adjustments together with the editor's unsaved readings.
 * accept() writes the reading dictionary first and the adjustments second, and closes only when
 * both succeeded. BuiltInTuning fits a SpeechBuiltIn to the SpeechTuning interface, so both
 * constructors share the same dialog code.
 */
#include "speech/SpeechSettingsDialog.h"

#include "speech/MeCabReader.h"
#include "speech/ReadingDictionaryEditor.h"
#include "speech/SpeechBuiltIn.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace yorne {

namespace {

// A slider with its value written beside it.
QSlider* addSlider(QFormLayout* form, const QString& label, int min, int max, int value)
{
    auto* slider = new QSlider(Qt::Horizontal);
    // The range comes before the value: a new slider spans 0 to 99, and a rate of 150 set first
    // would be cut to 99.
    slider->setRange(min, max);
    slider->setValue(value);
    slider->setMinimumWidth(200);
    auto* number = new QLabel(QString::number(value));
    number->setMinimumWidth(32);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label is the connection's context, so the connection ends with it. The starting value
    // was written by hand above, because the signal was not yet connected when it was set.
    QObject::connect(slider, &QSlider::valueChanged, number, [number](int v) { number->setNum(v); });
    auto* row = new QHBoxLayout;
    row->addWidget(slider);
    row->addWidget(number);
    // Slider and label have no parent until this row hands them to the widget the form lies on,
    // which then owns them.
    form->addRow(label, row);
    return slider;
}

// A pause in seconds, kept in milliseconds.
QDoubleSpinBox* addPause(QFormLayout* form, const QString& label, int ms, const QString& tip)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(0.0, SpeechPauses::kMaxMs / 1000.0);
    // Two decimals make steps of 10 ms: a kept 304 ms is shown as 0.30 and read back as 300.
    box->setDecimals(2);
    box->setSingleStep(0.05);
    box->setSuffix(QStringLiteral(" 秒"));
    box->setValue(ms / 1000.0);
    box->setToolTip(tip);
    form->addRow(label, box);
    return box;
}

// Rounds instead of truncating: most decimal fractions have no exact binary value, so a product
// could land just under the whole number. 0.70 gives 700.
int millisecondsOf(const QDoubleSpinBox* box)
{
    return static_cast<int>(std::lround(box->value() * 1000.0));
}

const QString kAutomaticDictionary =
    QStringLiteral("自動（IPA 辞書、NAIST 辞書、UniDic、mecabrc の辞書の順）");
const QString kPickDictionaryFolder = QStringLiteral("フォルダーを選ぶ…");
// The leading control character keeps this from equalling an ordinary folder path, which is what
// the other items hold as data.
const QString kPickItem = QStringLiteral("\x01pick"); // the data of the item that asks for a folder

// Holds only a reference, so the engine must outlive the dialog.
class BuiltInTuning : public SpeechTuning {
public:
    explicit BuiltInTuning(SpeechBuiltIn& engine) : engine_(engine) {}
    QList<SpeechVoice> voices() const override { return engine_.voices(); }
    SpeechVoiceSettings settings() const override { return engine_.settings(); }
    bool keep(const SpeechVoiceSettings& settings) override
    {
        // saveSettings() takes no argument, so the engine is given the new values before they are
        // written; this copy puts the old ones back when writing fails.
        const SpeechVoiceSettings before = engine_.settings();
        engine_.setSettings(settings);
        if (engine_.saveSettings()) return true;
        engine_.setSettings(before); // the dialog stays open with the choice
        return false;
    }
    QString settingsFile() const override { return engine_.settingsFile(); }
    QString dictionaryFile() const override { return engine_.userReadingDictionary(); }
    QString routeDictionaryFile() const override { return engine_.routeReadingDictionary(); }
    void speakWith(const QString& text, const SpeechVoiceSettings& settings,
                   const ReadingTable& readings) override
    {
        engine_.speakWith(text, settings, readings);
    }
    void stop() override { engine_.stop(); }

private:
    SpeechBuiltIn& engine_;
};

} // namespace

// Looks at the folders anew on each call. BuiltInTuning uses this default; another tuning can
// override it with a list of its own.
QList<SpeechDictionaryChoice> SpeechTuning::dictionaryChoices() const
{
    return installedDictionaryChoices(MeCabReader::defaultDictionaryDirs());
}

// Members are initialized in the order of their declaration, so ownTuning_ must stay declared
// before tuning_, which is bound to the object it owns.
SpeechSettingsDialog::SpeechSettingsDialog(SpeechBuiltIn& engine, QWidget* owner, const QString& caption)
    : QDialog(owner), ownTuning_(std::make_unique<BuiltInTuning>(engine)), tuning_(*ownTuning_)
{
    build(caption);
}

// The tuning is borrowed and must outlive the dialog; ownTuning_ stays null.
SpeechSettingsDialog::SpeechSettingsDialog(SpeechTuning& tuning, QWidget* owner, const QString& caption)
    : QDialog(owner), tuning_(tuning)
{
    build(caption);
}

SpeechSettingsDialog::~SpeechSettingsDialog() = default;

void SpeechSettingsDialog::build(const QString& caption)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    const SpeechVoiceSettings current = tuning_.settings();
    auto* voiceGroup = new QGroupBox(QStringLiteral("声"));
    auto* form = new QFormLayout(voiceGroup);

    voiceList_ = new QComboBox;
    for (const SpeechVoice& v : tuning_.voices())
        voiceList_->addItem(v.label, v.name);
    // A kept voice that is no longer offered gives -1, and the first item is selected instead; OK
    // then keeps that one.
    voiceList_->setCurrentIndex(std::max(0, voiceList_->findData(current.voice)));
    form->addRow(QStringLiteral("声："), voiceList_);

    dictionaryList_ = new QComboBox;
    // The empty data is the same value as an empty SpeechVoiceSettings::dictionary, so chosen()
    // needs no special case for the automatic choice.
    dictionaryList_->addItem(kAutomaticDictionary, QString());
    for (const SpeechDictionaryChoice& d : tuning_.dictionaryChoices())
        dictionaryList_->addItem(d.label, d.dir);
    // This item must stay the last one, since selectDictionary() inserts new folders just before
    // the end.
    dictionaryList_->addItem(kPickDictionaryFolder, kPickItem);
    dictionaryList_->setToolTip(
        QStringLiteral("漢字の読みを決める MeCab の辞書です。次の放送から使います。"));
    // Called once the list is complete, because a kept folder that is not among the installed ones
    // gets an item of its own.
    selectDictionary(current.dictionary);
    chooseDictionaryFolder = [](QWidget* parent, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("MeCab の辞書のフォルダー"), start);
    };
    // activated is sent only for the user's own picks, so setCurrentIndex() in selectDictionary()
    // does not lead back into dictionaryPicked().
    connect(dictionaryList_, &QComboBox::activated, this, &SpeechSettingsDialog::dictionaryPicked);
    form->addRow(QStringLiteral("読みの辞書："), dictionaryList_);

    rateSlider_ = addSlider(form, QStringLiteral("速さ："), SpeechVoiceSettings::kMinRate,
                            SpeechVoiceSettings::kMaxRate, current.rate);
    pitchSlider_ =
        addSlider(form, QStringLiteral("高さ："), 0, SpeechVoiceSettings::kMaxPitch, current.pitch);
    volumeSlider_ =
        addSlider(form, QStringLiteral("音量："), 0, SpeechVoiceSettings::kMaxVolume, current.volume);
    commaPauseBox_ = addPause(form, QStringLiteral("「、」のあとの間："), current.pauses.commaMs,
                              QStringLiteral("読点のあとの無音の長さです。"));
    sentencePauseBox_ = addPause(form, QStringLiteral("「。」のあとの間："), current.pauses.sentenceMs,
                                 QStringLiteral("文の終わり（句点）のあとの無音の長さです。"));
    linePauseBox_ = addPause(form, QStringLiteral("行と行の間："), current.pauses.lineMs,
                             QStringLiteral("一つの放送の中で、改行のあとに入る無音の長さです。"));

    auto* dictionaryGroup = new QGroupBox(tr("読み辞書"));
    // What the editor plays goes through speak() too, and so uses the controls as they stand.
    // speak() needs dictionary_, which is assigned only after the editor is constructed, so the
    // callback must not run during construction.
    dictionary_ = new ReadingDictionaryEditor(
        tuning_.dictionaryFile(), [this](const QString& text) { speak(text); },
        tuning_.routeDictionaryFile());
    auto* dictionaryLayout = new QVBoxLayout(dictionaryGroup);
    dictionaryLayout->addWidget(dictionary_);

    sentence_ = new QLineEdit(sampleSentence());
    sentence_->setMinimumWidth(320);
    sampleButton_ = new QPushButton(QStringLiteral("試聴"));
    sampleButton_->setToolTip(QStringLiteral("この文を、いまの声と読み辞書の表で読みます。"));
    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(new QLabel(QStringLiteral("試聴する文：")));
    sampleRow->addWidget(sentence_, 1);
    sampleRow->addWidget(sampleButton_);

    status_ = new QLabel;
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("color: #b00000;"));
    status_->hide();

    okButton_ = new QPushButton(QStringLiteral("OK"));
    cancelButton_ = new QPushButton(QStringLiteral("キャンセル"));
    okButton_->setDefault(true);
    connect(sampleButton_, &QPushButton::clicked, this, &SpeechSettingsDialog::playSample);
    connect(okButton_, &QPushButton::clicked, this, &SpeechSettingsDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &SpeechSettingsDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(voiceGroup);
    layout->addWidget(dictionaryGroup, 1);
    layout->addLayout(sampleRow);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    // Measured after all rows are in the layout; the hidden status line takes no room in it.
    setMinimumSize(sizeHint());

    // The names the controls are found by.
    const std::pair<QWidget*, const char*> named[] = {
        {voiceList_, "voiceList"},
        {dictionaryList_, "dictionaryList"},
        {rateSlider_, "rateSlider"},
        {pitchSlider_, "pitchSlider"},
        {volumeSlider_, "volumeSlider"},
        {commaPauseBox_, "commaPauseBox"},
        {sentencePauseBox_, "sentencePauseBox"},
        {linePauseBox_, "linePauseBox"},
        {dictionary_, "dictionary"},
        {sentence_, "sentence"},
        {sampleButton_, "sampleButton"},
        {status_, "status"},
        {okButton_, "okButton"},
        {cancelButton_, "cancelButton"},
    };
    for (const auto& [control, name] : named)
        control->setObjectName(QLatin1String(name));
}

// Folders are matched as text, so dir must be written as the items write it. An added item stays
// in the list while the dialog lives and is found again.
void SpeechSettingsDialog::selectDictionary(const QString& dir)
{
    int index = dictionaryList_->findData(dir);
    if (index < 0) {
        // With the automatic item, two installed dictionaries and the asking item, count() is 4:
        // the new folder goes in at 3 and the asking item moves to 4.
        index = dictionaryList_->count() - 1; // before the item that asks for a folder
        dictionaryList_->insertItem(index, QStringLiteral("フォルダー（%1）").arg(dir), dir);
    }
    dictionaryList_->setCurrentIndex(index);
    shownDictionary_ = dir;
}

// When the asking item is picked, the list already shows it as current. Both ways out must select
// a real choice again, or chosen() would return the marker as the dictionary's folder.
void SpeechSettingsDialog::dictionaryPicked(int index)
{
    if (const QString dir = dictionaryList_->itemData(index).toString(); dir != kPickItem) {
        shownDictionary_ = dir;
        return;
    }
    const QString before = shownDictionary_;
    // For the automatic choice the start folder is empty. An unset function counts as nothing
    // chosen.
    const QString dir = chooseDictionaryFolder ? chooseDictionaryFolder(this, before) : QString();
    if (dir.isEmpty()) {
        // Nothing chosen: the choice before stays.
        selectDictionary(before);
        return;
    }
    // Cleaning drops a trailing slash and the like, so that a folder already listed is matched and
    // not added twice.
    selectDictionary(QDir::cleanPath(dir));
}

SpeechVoiceSettings SpeechSettingsDialog::chosen() const
{
    SpeechVoiceSettings s;
    s.voice = voiceList_->currentData().toString();
    s.rate = rateSlider_->value();
    s.pitch = pitchSlider_->value();
    s.volume = volumeSlider_->value();
    // Filled by position as comma, sentence, line; all three are ints, so the compiler would not
    // notice a swap.
    s.pauses = {millisecondsOf(commaPauseBox_), millisecondsOf(sentencePauseBox_),
                millisecondsOf(linePauseBox_)};
    s.dictionary = dictionaryList_->currentData().toString();
    return s;
}

void SpeechSettingsDialog::speak(const QString& text)
{
    // Tells done() that there is a sample to stop.
    samplePlayed_ = true;
    tuning_.speakWith(text, chosen(), dictionary_->readings());
}

void SpeechSettingsDialog::playSample()
{
    // The table is heard before it is saved, read by the voice exactly as
    // an announcement will be once it is.
    speak(sentence_->text());
}

void SpeechSettingsDialog::accept()
{
    status_->hide();
    // Asked before save(), after which the editor may no longer count as changed; the message
    // below needs to know whether this attempt wrote the dictionary.
    const bool dictionaryChanged = dictionary_->isChanged();
    if (!dictionary_->save()) return; // the editor's status line says why
    // The dictionary is already on disk here, and a failure does not undo it, which is why the
    // message says so.
    if (!tuning_.keep(chosen())) {
        QString text =
            QStringLiteral("声の設定をファイル「%1」に保存できませんでした。").arg(tuning_.settingsFile());
        if (dictionaryChanged) text.prepend(tr("読み辞書は保存しました。"));
        status_->setText(text);
        status_->show();
        return;
    }
    QDialog::accept();
}

// OK, cancel and Esc all end here, so the sample is stopped in one place.
void SpeechSettingsDialog::done(int result)
{
    // The sample ends with the dialog; an announcement it did not cut off plays on.
    if (samplePlayed_) tuning_.stop();
    QDialog::done(result);
}

} // namespace yorne
