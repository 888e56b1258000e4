// The settings file through a real board: what is written and what a start
// restores.

#include "tests/unit/ini_fixture.h"

namespace yorne::test {
namespace {

// ---- What is written ----------------------------------------------------------

TEST_F(IniBoardTest, DefaultFileIsTheEmptyLayoutAndTheFixedDate)
{
    // Saves without loading first, so the file shows the state of a new board.
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    const QByteArray bytes = readFile(file());
    ASSERT_EQ(bytes.size(), 310 + 10); // Label10 holds "2024/03/07"
    // A text is stored as its byte count in two bytes, low byte first, and then its bytes: 0a 00
    // is 10, the length of the date.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0a00") + "2024/03/07"));
    expectGolden(bytes, "settings_default.bin");
}

TEST_F(IniBoardTest, JapanesePathsAreWrittenInCodePage932WithTheirByteCounts)
{
    // Four single-byte characters and seven of two bytes make 4 + 14 = 18, so a count of
    // characters would be wrong here.
    controls(opt()).Text2(0)->setText(QStringLiteral("C:\\バス\\運賃データ")); // 10 characters, 18 bytes
    controls(opt()).Text2(1)->setText(QStringLiteral("D:\\放送"));
    // ① is a vendor character that code page 932 has and plain JIS X 0208 lacks. The half-width
    // kana in the next path take one byte each, beside kanji of two.
    controls(opt()).txtSelectSound(0)->setText(QStringLiteral("音/系統①.wav"));
    controls(opt()).txtSeiriPlgDir()->setText(QStringLiteral("ﾌﾟﾗｸﾞｲﾝ/整理券.4SP"));
    ini->SaveIni();
    const QByteArray bytes = readFile(file());
    // The casts keep a byte of 0x80 or more from turning negative where char is signed.
    EXPECT_EQ(uint8_t(bytes[0]) | (uint8_t(bytes[1]) << 8), 18);
    EXPECT_EQ(bytes.mid(2, 18), QByteArray("C:\\\x83\x6F\x83\x58\\\x89\x5E\x92\xC0\x83\x66\x81\x5B\x83\x5E"));
    expectGolden(bytes, "settings_japanese.bin");
}

TEST_F(IniBoardTest, AnotherRecordCountReadsTheSame)
{
    QByteArray bytes = readFile(goldenPath("settings_japanese.bin"));
    ASSERT_FALSE(bytes.isEmpty());
    // The file ends with a two-byte count and twelve records of 6 bytes, so the count starts 72 +
    // 2 = 74 bytes before the end.
    const qsizetype countAt = bytes.size() - 12 * 6 - 2;
    ASSERT_EQ(bytes[countAt], 12);
    // Only the count changes; all twelve records stay. Loading must not depend on it, and the next
    // save writes 12 again, which makes the file equal to the golden one.
    bytes[countAt] = 7;
    writeFile(file(), bytes);
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(controls(opt()).Text2(1)->text(), QStringLiteral("D:\\放送"));
    ini->SaveIni();
    EXPECT_EQ(readFile(file()), readFile(goldenPath("settings_japanese.bin")));
}

TEST_F(IniBoardTest, TextsWithoutACodePage932FormAreSavedEmptyWithOneWarning)
{
    // A file must already be there, or there would be nothing to keep as a backup.
    const QByteArray previous = readFile(goldenPath("settings_default.bin"));
    writeFile(file(), previous);
    controls(opt()).Text2(0)->setText(QStringLiteral("/fares/kept"));
    controls(opt()).txtSelectPanel(1)->setText(QStringLiteral("/pics/朝〜夜.bmp")); // U+301C has no code
    controls(opt()).txtSelectSound(0)->setText(QStringLiteral("/home/한국/a.wav")); // nor has Hangul
    controls(opt()).txtSelectSound(9)->setText(QStringLiteral("/home/José/b.wav")); // nor é
    ini->SaveIni();

    ASSERT_EQ(prompter.shown.size(), 1);
    // One message lists all three items, each with the name of its setting and the text that was
    // lost, so the user can enter them again. The fare folder, which could be saved, is not among
    // them.
    EXPECT_EQ(
        prompter.shown[0].text,
        QStringLiteral("エラー Code:5\r\n内容:設定ファイルに保存できない文字を含むため、次の項目を空にして"
                       "保存しました：\r\n"
                       "ON1のユーザーパネル「/pics/朝〜夜.bmp」\r\n"
                       "系統設定時のサウンド「/home/한국/a.wav」\r\n"
                       "送り・戻し時のサウンド（「2」の場合）「/home/José/b.wav」\r\n"
                       "前の設定ファイルは「TST.in4.bak」として残しています。"));
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("TST"));
    // The backup holds the bytes from before the save, not the newly written ones.
    EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), previous);

    // Every other setting reached the file; the three texts are empty there.
    const IniValues written = decodeIni(readFile(file())).values;
    EXPECT_EQ(written.fareFolder, QStringLiteral("/fares/kept"));
    EXPECT_EQ(written.userPanels[1], QString());
    EXPECT_EQ(written.routeSound, QString());
    // The control with index 9 is stored as the second of the step sounds.
    EXPECT_EQ(written.stepSounds[1], QString());
    EXPECT_EQ(written.fixedDate, QStringLiteral("2024/03/07"));
}

TEST_F(IniBoardTest, DamagedFileIsSavedOverAndKeptAsBackup)
{
    // A fare folder of 5000 bytes with no code page 932 meaning, and a fixed
    // date with one such byte, in an otherwise good file.
    IniValues v = saved();
    // These values lie in the same file as the damage and must survive it, which shows that the
    // reader stays in step past the bad bytes.
    v.broadcastFolder = QStringLiteral("/tape");
    v.ticketStyle = 3;
    v.fixedDate = QStringLiteral("2020/01/02");
    QByteArray damaged = encodeIni(v).bytes;
    // Offset 5 is the first digit of the month, so the text becomes 2020/?1/02 with one bad byte.
    // Its length is unchanged, and so is the layout.
    damaged[damaged.indexOf("2020/01/02") + 5] = char(0xFF);
    // The fare folder comes first in the file and is empty, so its two bytes of length are
    // replaced. 88 13, low byte first, is 0x1388 = 5000, which agrees with the bytes put in after
    // it.
    damaged.replace(0, 2, QByteArray("\x88\x13", 2) + QByteArray(5000, char(0xFF))); // 5000 bytes
    writeFile(file(), damaged);
    ini->LoadIni();
    ASSERT_FALSE(ini->loadFailed());
    ASSERT_EQ(controls(opt()).Text2(1)->text(), QStringLiteral("/tape"));
    // Bytes that cannot be decoded become U+FFFD, which code page 932 cannot hold. That is why the
    // save below has to empty these two texts.
    ASSERT_TRUE(controls(opt()).Text2(0)->text().contains(QChar(QChar::ReplacementCharacter)));

    controls(opt()).Check1()->setChecked(true); // a change of this run
    ini->SaveIni();
    ASSERT_EQ(prompter.shown.size(), 1);
    const QString& text = prompter.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("エラー Code:5\r\n内容:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n運賃データのフォルダー「"))) << text.toStdString();
    // The ellipsis shows that the long text was cut, so the message stays readable.
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    EXPECT_LT(text.size(), 300); // not the 5000 characters of the damage
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n固定の日付「2020/\uFFFD1/02」"))) << text.toStdString();
    // Five lines: the error code, the explanation, the two emptied items and the note on the
    // backup.
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).size(), 5);

    EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), damaged);
    const IniValues written = decodeIni(readFile(file())).values;
    EXPECT_EQ(written.fareFolder, QString());
    EXPECT_EQ(written.broadcastFolder, QStringLiteral("/tape"));
    EXPECT_EQ(written.ticketStyle, 3);
    // This is the box ticked after loading: a change made in the run is saved along with the
    // values that were read.
    EXPECT_EQ(written.autoTicketNumbers, 1);
    EXPECT_EQ(written.fixedDate, QString());

    // The next run reads the mended file without a word and saves it whole.
    restart();
    // The emptied texts can be encoded, so neither loading nor saving has anything to warn of now.
    ini->LoadIni();
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(decodeIni(readFile(file())).values.autoTicketNumbers, 1);
}

// ---- What a start restores ------------------------------------------------------

TEST_F(IniBoardTest, EveryValueSurvivesSaveAndLoad)
{
    // Taken before any control is changed, to compare with value by value.
    const std::map<int, QByteArray> defaults = bytesByValue(saved());
    setEveryControl(QDir(dir.path()), opt(), ctl(), board());
    const IniValues before = saved();
    const QByteArray bytes = readFile(file());
    // Nothing is left at its default, so a value that is not restored shows.
    // Value 59 is the middle one of three option buttons, 0 either way.
    const std::map<int, QByteArray> changed = bytesByValue(before);
    for (int n = 1; n <= kIniValueCount; ++n)
        if (n != 59 && n != 72) {
            EXPECT_NE(changed.at(n), defaults.at(n)) << "value " << n;
        }

    // Starts again with new controls, so what is found after loading can only have come from the
    // file.
    restart();
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    // Zero means that the file did not run out in the middle of a value.
    EXPECT_EQ(ini->loadEndedInValue(), 0);
    // The call to saved() writes the file again, so the next check compares a second save with the
    // first, byte for byte.
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(readFile(file()), bytes);
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral(".bak"))); // a good file needs no copy

    // The controls' own handling ran with the restored values.
    EXPECT_EQ(ctl().pos(), QPoint(100, 50));
    EXPECT_EQ(board().pos(), QPoint(30, 40));
    EXPECT_EQ(ui().Label1(0)->text(), QStringLiteral("500"));
    EXPECT_EQ(boardUi().ChimeiCtl()->Speed(), 500);
    EXPECT_EQ(boardUi().ChimeiCtl()->ScrollStartWait(), 1200);
    EXPECT_EQ(ctl().rearEntryFrame(), 1);
    EXPECT_TRUE(controls(opt()).Frame3()->isEnabled());  // Check1's handling
    EXPECT_TRUE(controls(opt()).Combo4(3)->isEnabled()); // Check3(3)'s handling
    EXPECT_EQ(controls(opt()).M_Degit1()->BackColor(), 0x102030u);
    for (int i = 1; i <= 12; ++i) {
        // Loading puts a blank into each digit. Without a file the value stays an empty string, as
        // the test of the missing file shows.
        EXPECT_EQ(boardUi().Degit(i)->Value().toString(), QStringLiteral(" ")) << i;
        EXPECT_EQ(boardUi().Degit(i)->DegitForeColor(), 0x708090u) << i;
    }
    EXPECT_EQ(boardUi().TimeDegit(1)->BaseForeColor(), 0x405060u);
    EXPECT_EQ(boardUi().ChimeiCtl()->BackColor(), 0x0A0B0Cu);
    EXPECT_TRUE(setPropRan()); // Check1 on shows the labels
}

TEST_F(IniBoardTest, RestoredPreviewWidensTheConsole)
{
    // Measured before loading, since the restored preview changes the width.
    const int narrow = ctl().width();
    IniValues v = saved();
    v.previewShown = 1;
    writeFile(file(), encodeIni(v).bytes);
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    // At 15 twips to a pixel, 5385 - 90 = 5295 twips are 353 pixels, and 9000 - 90 = 8910 are 594.
    EXPECT_EQ(narrow, twipsToPx(5385 - 90));
    EXPECT_EQ(ctl().width(), twipsToPx(9000 - 90));
    EXPECT_EQ(ui().Check4()->text(), QStringLiteral("<<"));
}

TEST_F(IniBoardTest, MissingFileStartsSilentlyFromTheDefaults)
{
    ASSERT_FALSE(QFile::exists(file()));
    const QPoint consolePlace = ctl().pos();
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(ini->loadFailed());
    // No entry is chosen: without a file the list is not even set to its first one.
    EXPECT_EQ(controls(opt()).Combo3()->currentIndex(), -1);
    EXPECT_EQ(controls(opt()).Label10()->text(), QStringLiteral("2024/03/07"));
    EXPECT_EQ(ctl().pos(), consolePlace);
    EXPECT_EQ(boardUi().Degit(1)->Value().toString(), QString()); // not touched
    ini->SaveIni();
    // The first save creates the file, with the same 310 + 10 bytes as a save without loading.
    EXPECT_EQ(readFile(file()).size(), 320);
}

} // namespace
} // namespace yorne::test
