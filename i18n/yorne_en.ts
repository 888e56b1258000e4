<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>BoardAccessible</name>
    <message>
        <source>表示なし</source>
        <translation>blank</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1円</source>
        <translation>%1 yen</translation>
    </message>
    <message>
        <source>停留所の順番 %1</source>
        <translation>stop order %1</translation>
    </message>
    <message>
        <source>整理券番号 %1</source>
        <translation>ticket number %1</translation>
    </message>
    <message>
        <source>系統番号 %1</source>
        <translation>route number %1</translation>
    </message>
    <message>
        <source>データ %1</source>
        <translation>data %1</translation>
    </message>
    <message>
        <source>整理券 %1</source>
        <translation>Ticket %1</translation>
    </message>
    <message>
        <source>整理券なし</source>
        <translation>No ticket</translation>
    </message>
    <message>
        <source>整理券%1</source>
        <translation>Ticket %1</translation>
    </message>
    <message>
        <source>時計 時</source>
        <translation>Clock hours</translation>
    </message>
    <message>
        <source>時計 分</source>
        <translation>Clock minutes</translation>
    </message>
    <message>
        <source>数字表示</source>
        <translation>Digit display</translation>
    </message>
    <message>
        <source>停留所名</source>
        <translation>Stop name</translation>
    </message>
</context>
<context>
    <name>ConsoleAccessible</name>
    <message>
        <source>系統・区間の選択</source>
        <translation>Route and section choice</translation>
    </message>
    <message>
        <source>系統・区間の入力</source>
        <translation>Route and section entry</translation>
    </message>
    <message>
        <source>系統・区間表示</source>
        <translation>Route and section display</translation>
    </message>
    <message>
        <source>系統 左から1桁目</source>
        <translation>Route, 1st digit from the left</translation>
    </message>
    <message>
        <source>系統 左から2桁目</source>
        <translation>Route, 2nd digit from the left</translation>
    </message>
    <message>
        <source>系統 左から3桁目</source>
        <translation>Route, 3rd digit from the left</translation>
    </message>
    <message>
        <source>系統 左から4桁目</source>
        <translation>Route, 4th digit from the left</translation>
    </message>
    <message>
        <source>系統 左から5桁目</source>
        <translation>Route, 5th digit from the left</translation>
    </message>
    <message>
        <source>区間 左から1桁目</source>
        <translation>Section, 1st digit from the left</translation>
    </message>
    <message>
        <source>区間 左から2桁目</source>
        <translation>Section, 2nd digit from the left</translation>
    </message>
    <message>
        <source>区間 左から3桁目</source>
        <translation>Section, 3rd digit from the left</translation>
    </message>
    <message>
        <source>バックライト OFF</source>
        <translation>Backlight OFF</translation>
    </message>
    <message>
        <source>バックライト ON1</source>
        <translation>Backlight ON1</translation>
    </message>
    <message>
        <source>バックライト ON2</source>
        <translation>Backlight ON2</translation>
    </message>
    <message>
        <source>放送 戻し</source>
        <translation>Announcement back</translation>
    </message>
    <message>
        <source>放送 送り</source>
        <translation>Announcement next</translation>
    </message>
    <message>
        <source>放送 停止</source>
        <translation>Announcement stop</translation>
    </message>
    <message>
        <source>音声合成の調整</source>
        <translation>Speech synthesis settings</translation>
    </message>
    <message>
        <source>スクロールと深夜料金</source>
        <translation>Scrolling and late-night fare</translation>
    </message>
    <message>
        <source>スクロール速度</source>
        <translation>Scroll speed</translation>
    </message>
    <message>
        <source>スクロール間隔</source>
        <translation>Scroll interval</translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>整理券プレビューの画像</source>
        <translation>Ticket preview picture</translation>
    </message>
    <message>
        <source>会社名</source>
        <translation>Company name</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>系統</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>スクロール速度の値</source>
        <translation>Scroll speed value</translation>
    </message>
    <message>
        <source>スクロール間隔の値</source>
        <translation>Scroll interval value</translation>
    </message>
    <message>
        <source>会社名の一覧</source>
        <translation>List of company names</translation>
    </message>
</context>
<context>
    <name>hy3conv</name>
    <message>
        <source>使い方:
  hy3conv to-csv 入力.hy3 出力.csv   運賃データファイルを CSV に
  hy3conv to-hy3 入力.csv 出力.hy3   CSV を運賃データファイルに
  hy3conv gtfs-routes フィード       GTFS-JP フィードの路線の一覧
  hy3conv from-gtfs フィード 出力.hy3 --route ROUTE_ID [--direction 0|1|-] [--trip TRIP_ID]
                    [--payment 0|1] [--fare-id FARE_ID] [--times]
  hy3conv from-gtfs フィード 出力.hy3 --trip TRIP_ID [--payment 0|1] [--fare-id FARE_ID] [--times]
                                  路線の運賃データファイル（出力.csv なら CSV）。
                                  --times を付けると便の時刻も 出力.times.csv に書きます
      [--announcements [--english] [--template ファイル]]
                                  放送データ 出力tp.csv も書きます
  hy3conv --help

CSV の形: UTF-8、1 行に 1 停留所、301 停留所まで:
  停留所名,整理券番号,データ列 1,...,データ列 150
停留所のデータ列 k は、整理券 k の人がそこで払う運賃です（盤面に出るのは 1～12 列）。
数値は 16 ビット: -32768～32767。末尾の列は省けます。空の数値は 0 と読みます。
コンマ・二重引用符・改行を含む停留所名は二重引用符で囲み、中の引用符は二つ重ねます。
停留所名はシフトJIS（コードページ 932）で表せる文字にしてください。

書き出す CSV は決まった形です: 改行は LF、数値は十進、末尾の 0 の列は省きます。
この形の CSV は .hy3 に変換して戻しても変わりません。

停留所のない CSV は変換しません（盤面は停留所のない路線を始められません）。
入力と出力は通常のファイル（またはそのリンク）にしてください。フォルダー、名前付き
パイプ、デバイスは受け付けません。

出力は、変換がすべてディスクに書けたときだけ置き換えます。誤りがあれば（ディスクが
いっぱいのときも）前の出力はそのままで、終了コードは 1（使い方の誤りは 2）です。

GTFS-JP: フィードは zip にしたフィードか、そのフォルダーです。gtfs-routes は路線と
方向ごとに見出しの行を出します: route_id、略称、路線名、direction_id（ない便は -、
それだけでひとまとめ）、便数、代表の便の停留所数をタブで区切ります。続けて 2 文字
下げて、最初と最後の停留所と行き先、停車パターンごとの停留所数・便数・便の例
（trip_id）、当てはまりうる運賃（fare_id、金額、payment_method）を出します。
from-gtfs は、路線でいちばん多い停車パターン（または --trip の便。このとき --route は
要りません）の停留所を stop_sequence の順に取ります。路線に direction_id の異なる便が
あるときは --direction が要ります。整理券番号は乗車できる停留所を数えます（盤面に
出るのは整理券 1～12。それより多いときは知らせます）。pickup_type が 1 の停留所の
整理券番号は 0 です。停留所のデータ列 j は、整理券 j の停留所からの運賃で、
fare_rules.txt と fare_attributes.txt から、当てはまる最も安い運賃を、いくつも
当てはまるときは --fare-id の運賃か payment_method が --payment の運賃を取ります
（その数を知らせます）。整理券 j の停留所そのものには、そのゾーンの中の運賃（なければ
次の停留所までの運賃）が入ります。運賃のない組は 0 のままで、最後に出す報告に
並べます。fare_attributes.txt のないフィードでは運賃は 0 になり、注意を出します。
停留所名の制御文字は空白にします。stops.txt に二度ある stop_id と、便に二度ある
stop_sequence は知らせます。乗車できる停留所のない路線は変換しません。フィードの
ファイルは（展開して）512 MiB まで、1 行 1024 欄まで読みます。CRC が合わない zip の
ファイルと、記録と違う大きさに展開されるファイルは受け付けません。

読み: translations.txt（どちらの形でも）にある停留所名と行き先の ja-Hrkt の読みを、
出力と同じフォルダーの yomi.txt に加えます。すでにある語は残して知らせます。
--announcements は出力と同じフォルダーに 出力tp.csv（コードページ 932、
文,Link,Flag）を書きます: 行き先と経由を告げるあいさつ、次の停留所ごとに運賃データと
つながる行、終点の行です。--english は英語名から英語の行をそれぞれの後に加えます。
--template ファイル はひな形から行を取ります（docs/announcement-template.md）。
</source>
        <translation>Usage:
  hy3conv to-csv IN.hy3 OUT.csv   fare data file to CSV
  hy3conv to-hy3 IN.csv OUT.hy3   CSV to fare data file
  hy3conv gtfs-routes FEED        list the routes of a GTFS-JP feed
  hy3conv from-gtfs FEED OUT.hy3 --route ROUTE_ID [--direction 0|1|-] [--trip TRIP_ID]
                    [--payment 0|1] [--fare-id FARE_ID] [--times]
  hy3conv from-gtfs FEED OUT.hy3 --trip TRIP_ID [--payment 0|1] [--fare-id FARE_ID] [--times]
                                  fare data file (or CSV, for OUT.csv) of a route;
                                  --times also writes the trip&apos;s times to OUT.times.csv
      [--announcements [--english] [--template FILE]]
                                  and its announcement file OUTtp.csv
  hy3conv --help

CSV form: UTF-8, one stop a line, at most 301 stops:
  stop name,ticket number,column 1,...,column 150
Column k of a stop is what the holder of ticket k owes there (columns 1-12 are
shown on the board). Numbers are 16-bit: -32768...32767. Trailing columns may
be left out and an empty number reads as 0. A stop name holding a comma, a
double quote or a line break is written in double quotes with its quotes
doubled; the name must be representable in code page 932.

Written CSV is canonical: LF line ends, numbers in plain decimal, and trailing
zero columns left out, so a CSV in this form converts to .hy3 and back
unchanged.

A CSV without stops is refused: the board cannot start a route without any.
Input and output must be regular files (or links to them); a folder, a named
pipe or a device is refused.

The output is replaced only when the whole conversion is on disk; on an error
(a full disk too) the previous output stays as it was, and the exit code is 1
(2 for wrong usage).

GTFS-JP: FEED is a zipped feed or its folder. gtfs-routes prints a header line
per route and direction: route_id, short name, long name, direction_id (- for
trips without one, a group of their own), trips, stops of the representative
trip, separated by tabs; then, indented by two spaces, its first and last stop
with the headsign, each distinct stop pattern (stops, trips, one trip_id) and
the fares that may apply (fare_id, price, payment_method).
from-gtfs takes the stops of the route&apos;s most frequent stop pattern (or of
--trip, which needs no --route) in stop_sequence order; --direction is needed
when the route has trips of more than one direction_id. Ticket numbers count
the stops where passengers may board (the board shows tickets 1-12; more are
reported); a stop with pickup_type 1 has ticket number 0. Column j of a stop
holds the fare from the stop of ticket j, by fare_rules.txt and
fare_attributes.txt: the cheapest fare that applies, or, where several apply,
the one of --fare-id or of payment_method --payment (counted in the report).
The stop of ticket j itself holds the fare within its zone (else the fare to
the next stop). Pairs without a fare stay 0 and are listed in the report
printed at the end; a feed without fare_attributes.txt gives fares 0 and a
warning. Control characters in stop names become spaces; a stop_id
given twice in stops.txt and a stop_sequence given twice in the trip are
reported. A route where no stop allows boarding is refused. A feed file is read
up to 512 MiB (unpacked) and 1024 fields a line; a zip member that fails its
CRC or unpacks to another size than the archive states is refused.

Readings: the ja-Hrkt readings of translations.txt (either form) of the stop
names and headsigns are added to yomi.txt beside OUT; entries already there
are kept and reported. --announcements writes OUTtp.csv beside OUT (code
page 932, text,Link,Flag): a greeting with the destination and via stops, a
line linked to the fare data for each next stop, the last stop; --english
adds an English line after each from the English names; --template FILE
takes the lines from a template (docs/announcement-template.md).
</translation>
    </message>
    <message>
        <source>hy3conv: 注意: </source>
        <translation>hy3conv: warning: </translation>
    </message>
</context>
<context>
    <name>panelgen</name>
    <message>
        <source>使い方: panelgen 出力フォルダー</source>
        <translation>usage: panelgen OUTDIR</translation>
    </message>
    <message>
        <source>panelgen: フォント %1 がインストールされていません</source>
        <translation>panelgen: font family %1 is not installed</translation>
    </message>
    <message>
        <source>panelgen: %1 を作れません</source>
        <translation>panelgen: cannot create %1</translation>
    </message>
    <message>
        <source>panelgen: %1 に書き込めません</source>
        <translation>panelgen: cannot write %1</translation>
    </message>
</context>
<context>
    <name>routeedit</name>
    <message>
        <source>使い方: routeedit [ファイル.hy3 | ファイル.csv]
路線データの編集を開きます。運賃データファイルか hy3conv の CSV を指定すると、それを開きます。
</source>
        <translation>Usage: routeedit [FILE.hy3 | FILE.csv]
Opens the route editor, with the given fare data file or hy3conv CSV when one is named.
</translation>
    </message>
</context>
<context>
    <name>yomicheck</name>
    <message>
        <source>%1:%2: %3（この行は使いません）</source>
        <translation>%1:%2: %3 (this line is not used)</translation>
    </message>
    <message>
        <source>yomicheck: 読み辞書「%1」がありません。</source>
        <translation>yomicheck: the reading dictionary &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>yomicheck: 読み辞書「%1」は%2のため、読めません。</source>
        <translation>yomicheck: the reading dictionary &quot;%1&quot; is %2 and cannot be read.</translation>
    </message>
    <message>
        <source> のあとにファイルがありません。</source>
        <translation> needs a file after it.</translation>
    </message>
    <message>
        <source> のあとにフォルダーがありません。</source>
        <translation> needs a folder after it.</translation>
    </message>
    <message>
        <source>知らないオプションです：</source>
        <translation>unknown option: </translation>
    </message>
    <message>
        <source>放送データは一つだけ指定してください。</source>
        <translation>name only one announcement file.</translation>
    </message>
    <message>
        <source>放送データと --text は一緒に使えません。</source>
        <translation>an announcement file and --text cannot be used together.</translation>
    </message>
    <message>
        <source>--text のあとに文がありません。</source>
        <translation>--text needs a sentence after it.</translation>
    </message>
    <message>
        <source>放送データを指定してください。</source>
        <translation>name an announcement file.</translation>
    </message>
    <message>
        <source>  ! 読みのない漢字：</source>
        <translation>  ! kanji without a reading: </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>（読み辞書に加えてください）</source>
        <translation> (add them to a reading dictionary)</translation>
    </message>
    <message>
        <source>yomicheck: %1 行に読みのない漢字があります。</source>
        <translation>yomicheck: %1 lines have kanji without a reading.</translation>
    </message>
    <message>
        <source>使い方:
  yomicheck [--dict 読み辞書] [--user 読み辞書 | --no-user] 放送データ.csv
  yomicheck [--dict 読み辞書] [--user 読み辞書 | --no-user] --text 文 [文...]
  （どちらにも --dic 辞書フォルダー を付けられます）
  yomicheck --help

放送データ（…tp.csv）の各行、または --text のあとの各文について、文と、内蔵の音声が
読み上げる読み（カタカナ）を表示します。読みには、内蔵のバス用語、利用者の読み辞書、
路線の読み辞書（この順に後のものが優先）が使われます。

  --dict FILE  路線の読み辞書。省略すると放送データと同じフォルダーの yomi.txt
               （--text のときは使いません）
  --user FILE  利用者の読み辞書。省略すると設定フォルダーの yomi.txt
  --no-user    利用者の読み辞書を使いません
  --dic DIR    MeCab の辞書のフォルダー（IPA 辞書、NAIST 辞書、UniDic）。省略すると
               内蔵の音声と同じ辞書（mecab-ipadic-utf8、なければ NAIST 辞書、UniDic の順）

読み辞書は UTF-8 のテキストで、1 行に 1 語「表記&lt;TAB&gt;読み」（タブがなければコンマで区切る）、
読みはひらがなかカタカナ、# で始まる行は注釈です。読めない行は行番号つきで知らせます。

終了コード: 0 すべて読めた / 1 読みのない漢字がある（「!」の行）/
            2 引数の誤り、または読めないファイル /
            3 MeCab の辞書がない、または使えない辞書
</source>
        <translation>Usage:
  yomicheck [--dict DICTIONARY] [--user DICTIONARY | --no-user] ANNOUNCEMENTS.csv
  yomicheck [--dict DICTIONARY] [--user DICTIONARY | --no-user] --text SENTENCE [SENTENCE...]
  (either may also take --dic DICTIONARY_FOLDER)
  yomicheck --help

For each line of an announcement file (...tp.csv), or each sentence after --text, prints the
sentence and the reading (in katakana) the built-in voice will speak. The readings come from
the built-in bus vocabulary, the user&apos;s reading dictionary and the route&apos;s reading dictionary
(later ones win, in this order).

  --dict FILE  the route&apos;s reading dictionary; by default yomi.txt in the folder of the
               announcement file (not used with --text)
  --user FILE  the user&apos;s reading dictionary; by default yomi.txt in the settings folder
  --no-user    do not use the user&apos;s reading dictionary
  --dic DIR    the folder of a MeCab dictionary (IPA dictionary, NAIST dictionary, UniDic); by
               default the built-in voice&apos;s dictionary (mecab-ipadic-utf8, else the NAIST
               dictionary, else UniDic)

A reading dictionary is UTF-8 text, one word a line: &quot;WRITING&lt;TAB&gt;READING&quot; (separated by a
comma when there is no tab), the reading in hiragana or katakana; a line starting with # is a
comment. Lines that cannot be read are reported with their line numbers.

Exit code: 0 everything has a reading / 1 kanji without a reading (the &quot;!&quot; lines) /
           2 wrong arguments, or a file that cannot be read /
           3 no MeCab dictionary, or one that cannot be used
</translation>
    </message>
</context>
<context>
    <name>yorne::Announcements</name>
    <message>
        <source>%1「%2」</source>
        <translation>%1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1は%2です。読みませんでした。</source>
        <translation>%1 is %2; it was not read.</translation>
    </message>
    <message>
        <source>%1を開けません（%2）。</source>
        <translation>Cannot open %1 (%2).</translation>
    </message>
    <message>
        <source>%1を読めません（%2）。</source>
        <translation>Cannot read %1 (%2).</translation>
    </message>
    <message>
        <source>%1は %2 KiB を超えます。読みませんでした。</source>
        <translation>%1 is larger than %2 KiB; it was not read.</translation>
    </message>
    <message>
        <source>「{」が「}」で閉じられていません（波かっこそのものは「{{」と書きます）。</source>
        <translation>A &quot;{&quot; is not closed by &quot;}&quot; (write &quot;{{&quot; for a brace itself).</translation>
    </message>
    <message>
        <source>知らない差し込み「{%1}」があります。使えるのは %2 です。</source>
        <translation>Unknown placeholder &quot;{%1}&quot;. The placeholders are %2.</translation>
    </message>
    <message>
        <source>UTF-8 として読めない文字があります。</source>
        <translation>Some characters are not valid UTF-8.</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>「名前 = 文」の形ではありません。</source>
        <translation>Not in the form &quot;name = text&quot;.</translation>
    </message>
    <message>
        <source>知らない名前「%1」です。使えるのは %2 です。</source>
        <translation>Unknown name &quot;%1&quot;. The names are %2.</translation>
    </message>
    <message>
        <source>%1 は空にできません（放送送りとデータ送りがそろわなくなります）。</source>
        <translation>%1 cannot be empty (the announcements would no longer keep step with the stops).</translation>
    </message>
    <message>
        <source>放送のひな形</source>
        <translation>The announcement template</translation>
    </message>
    <message>
        <source>放送のひな形「%1」がありません。</source>
        <translation>The announcement template &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>放送のひな形「%1」の%2</source>
        <translation>The announcement template &quot;%1&quot;, %2</translation>
    </message>
    <message>
        <source>英語名のない停留所（英語の行では日本語の名前のまま）: %1</source>
        <translation>Stops without an English name (the English lines keep the Japanese name): %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>「%1」(%2) はシフトJISにないため「%3」にしました。</source>
        <translation>&quot;%1&quot; (%2) is not in Shift_JIS and was written as &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>%1 行目「%2」の「%3」(%4)</source>
        <translation>&quot;%3&quot; (%4) in line %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>放送データに、シフトJIS（コードページ 932）で表せない文字があります: %1</source>
        <translation>The announcements have characters that Shift_JIS (code page 932) cannot represent: %1</translation>
    </message>
    <message>
        <source>%1「%2」は%3です。書き込みませんでした。</source>
        <translation>%1 &quot;%2&quot; is %3; nothing was written.</translation>
    </message>
    <message>
        <source>%1「%2」に書き込めません（%3）。ファイルは作られていません。</source>
        <translation>Cannot write %1 &quot;%2&quot; (%3). No file was made.</translation>
    </message>
    <message>
        <source>%1「%2」に書き込めません（%3）。前のファイルはそのままです。</source>
        <translation>Cannot write %1 &quot;%2&quot; (%3). The previous file is unchanged.</translation>
    </message>
    <message>
        <source>停留所がないため、放送データは作りませんでした。</source>
        <translation>There are no stops, so no announcements were made.</translation>
    </message>
    <message>
        <source>放送データ</source>
        <translation>The announcement file</translation>
    </message>
    <message>
        <source>読み辞書</source>
        <translation>Reading dictionary</translation>
    </message>
    <message>
        <source>読みは加えませんでした。</source>
        <translation> No readings were added.</translation>
    </message>
    <message>
        <source>読み辞書「%1」に UTF-8 として読めない文字があります。書き換えませんでした。</source>
        <translation>The reading dictionary &quot;%1&quot; has characters that are not valid UTF-8. It was not rewritten.</translation>
    </message>
    <message>
        <source>「%1」（読み「%2」がかなではありません）</source>
        <translation>&quot;%1&quot; (the reading &quot;%2&quot; is not kana)</translation>
    </message>
    <message>
        <source>「%1」（表記は %2 文字まで、タブ・改行・先頭の # は使えません）</source>
        <translation>&quot;%1&quot; (a writing has at most %2 characters, and no tab, line break or leading #)</translation>
    </message>
    <message>
        <source>「%1」は「%2」のまま（フィードの読みは「%3」）</source>
        <translation>&quot;%1&quot; stays &quot;%2&quot; (the feed reads it &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>読み辞書に入れられない読み: %1</source>
        <translation>Readings that cannot go into the reading dictionary: %1</translation>
    </message>
    <message>
        <source>読み辞書にすでにある読みを残しました: %1</source>
        <translation>Readings already in the reading dictionary were kept: %1</translation>
    </message>
    <message>
        <source>読み辞書に加える読みはありませんでした。</source>
        <translation>There were no readings to add to the reading dictionary.</translation>
    </message>
    <message>
        <source>読み辞書「%1」が 1 MiB を超えるため、読みは加えませんでした。</source>
        <translation>The reading dictionary &quot;%1&quot; is larger than 1 MiB, so no readings were added.</translation>
    </message>
    <message>
        <source>読み辞書「%1」に %2 語の読みを加えました。</source>
        <translation>Added the readings of %2 words to the reading dictionary &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>放送データ「%1」を作りました（%2 行、データ送りとつながる行 %3）。</source>
        <translation>Made the announcement file &quot;%1&quot; (%2 lines, %3 of them linked to the stops).</translation>
    </message>
    <message>
        <source>フィードに停留所の読み（translations.txt の ja-Hrkt）がありません。</source>
        <translation>The feed has no readings of the stops (ja-Hrkt in translations.txt).</translation>
    </message>
</context>
<context>
    <name>yorne::AutoRunWindow</name>
    <message>
        <source>自動運行</source>
        <translation>Automatic run</translation>
    </message>
    <message>
        <source>今の停留所の出発から</source>
        <translation>From the departure at the current stop</translation>
    </message>
    <message>
        <source>時刻から</source>
        <translation>From a time</translation>
    </message>
    <message>
        <source> 秒後</source>
        <translation> s later</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>次の停留所の放送</source>
        <translation>Next-stop announcement</translation>
    </message>
    <message>
        <source>時刻のない路線の停留所間</source>
        <translation>Between stops on a route without times</translation>
    </message>
    <message>
        <source>停留所の間を一定の間隔で走ります。</source>
        <translation> The bus runs between stops at a fixed interval.</translation>
    </message>
    <message>
        <source>系統が設定されていません。</source>
        <translation>No route is set.</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」がありません。</source>
        <translation>There is no times file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>時刻: %1（%2 か所）</source>
        <translation>Times: %1 (%2 stops)</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」の停留所（%2 か所）が運賃データ（%3 か所）と合いません。</source>
        <translation>The stops of the times file &quot;%1&quot; (%2) do not match the fare data (%3).</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」に時刻がありません。</source>
        <translation>The times file &quot;%1&quot; has no times.</translation>
    </message>
    <message>
        <source>開始の時刻は H:MM:SS で入れてください。</source>
        <translation>Enter the start time as H:MM:SS.</translation>
    </message>
    <message>
        <source>この先に停留所がありません。</source>
        <translation>There are no more stops ahead.</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>最初から</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>終点に着きました（%1）</source>
        <translation>Arrived at the last stop (%1)</translation>
    </message>
    <message>
        <source>一時停止中&#x3000;</source>
        <translation>Paused  </translation>
    </message>
    <message>
        <source>運行中&#x3000;</source>
        <translation>Running  </translation>
    </message>
    <message>
        <source>
次は %1 まで %2（実時間 %3）</source>
        <translation>
Next: %1 in %2 (%3 real time)</translation>
    </message>
</context>
<context>
    <name>yorne::BoardApp</name>
    <message>
        <source>自動運行...	F9</source>
        <translation>Automatic run...	F9</translation>
    </message>
</context>
<context>
    <name>yorne::FareCsv</name>
    <message>
        <source>引用符（&quot;）で始まる欄が閉じていません</source>
        <translation>a quoted field is not closed</translation>
    </message>
    <message>
        <source>閉じる引用符（&quot;）の後に文字があります</source>
        <translation>text follows a closing quote</translation>
    </message>
    <message>
        <source>停留所名</source>
        <translation>stop name</translation>
    </message>
    <message>
        <source>整理券番号</source>
        <translation>ticket number</translation>
    </message>
    <message>
        <source>データ列 %1</source>
        <translation>data column %1</translation>
    </message>
    <message>
        <source>%1：「%2」は数値ではありません</source>
        <translation>%1: &quot;%2&quot; is not a number</translation>
    </message>
    <message>
        <source>%1：%2 は -32768～32767 の範囲外です</source>
        <translation>%1: %2 is outside -32768...32767</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>名前付きパイプ（FIFO）</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>キャラクターデバイス</source>
        <translation>a character device</translation>
    </message>
    <message>
        <source>ブロックデバイス</source>
        <translation>a block device</translation>
    </message>
    <message>
        <source>ソケット</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>循環するシンボリックリンク</source>
        <translation>a loop of symbolic links</translation>
    </message>
    <message>
        <source>通常のファイルではないもの</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>%1：%2のため、読めません</source>
        <translation>%1: is %2, not a file to read</translation>
    </message>
    <message>
        <source>%1：開けません：%2</source>
        <translation>%1: cannot open: %2</translation>
    </message>
    <message>
        <source>%1：%2 バイトあります。運賃データの CSV は %3 バイトまでです（301 停留所すべてが最も長い停留所名のとき）</source>
        <translation>%1: %2 bytes; a CSV of a fare file is at most %3 bytes (301 stops, each with the longest name)</translation>
    </message>
    <message>
        <source>%1：読めません：%2</source>
        <translation>%1: cannot read: %2</translation>
    </message>
    <message>
        <source>%1：通常のファイルではなく%2のため、何も書き込みませんでした</source>
        <translation>%1: is %2, not a regular file; nothing was written</translation>
    </message>
    <message>
        <source>%1：リンク先をたどれません：%2</source>
        <translation>%1: cannot follow the link: %2</translation>
    </message>
    <message>
        <source>%1：同じフォルダーに一時ファイルを作れません：%2</source>
        <translation>%1: cannot create a file beside it: %2</translation>
    </message>
    <message>
        <source>%1：書き込めません：%2。元のファイルはそのままです</source>
        <translation>%1: cannot write: %2; the previous file is unchanged</translation>
    </message>
    <message>
        <source>%1：置き換えられません：%2。元のファイルはそのままです</source>
        <translation>%1: cannot replace: %2; the previous file is unchanged</translation>
    </message>
    <message>
        <source>UTF-8 として読めない文字があります</source>
        <translation>the text is not valid UTF-8</translation>
    </message>
    <message>
        <source>1 行に停留所名と整理券番号の 2 つの欄が必要です</source>
        <translation>a row needs at least a stop name and a ticket number</translation>
    </message>
    <message>
        <source>データ列が %1 あります。データ列は %2 までです</source>
        <translation>%1 data columns, at most %2 are allowed</translation>
    </message>
    <message>
        <source>停留所が %1 を超えています</source>
        <translation>more than %1 rows</translation>
    </message>
    <message>
        <source>停留所名「%1」：%2 はシフトJIS（コードページ 932）で表せません</source>
        <translation>stop name &quot;%1&quot;: %2 has no code page 932 code</translation>
    </message>
    <message>
        <source>停留所名が %1 バイトを超えています</source>
        <translation>stop name longer than %1 bytes</translation>
    </message>
    <message>
        <source>%1：停留所の数 %2 が負です</source>
        <translation>%1: the row count %2 is negative</translation>
    </message>
    <message>
        <source>%1：停留所が %2 あります。運賃データは %3 停留所までです</source>
        <translation>%1: %2 rows, a fare file holds at most %3</translation>
    </message>
    <message>
        <source>%1：ファイルが %3 停留所のうち %2 件目の途中で終わっています</source>
        <translation>%1: the file ends inside row %2 of %3</translation>
    </message>
    <message>
        <source>%1：%2 件目：停留所名がシフトJIS（コードページ 932）として読めません</source>
        <translation>%1: row %2: the stop name is not valid code page 932</translation>
    </message>
    <message>
        <source>%1：%2 件目：停留所名に同じ文字の別のコードが使われています。変換し直すと標準のコードで書かれます</source>
        <translation>%1: row %2: the stop name uses an alternative code page 932 code; converting back writes the standard one</translation>
    </message>
    <message>
        <source>%1：2 バイトに満たないため、停留所なしとして読みました</source>
        <translation>%1: shorter than two bytes, read as no rows</translation>
    </message>
    <message>
        <source>%1：最後の停留所の後の %2 バイトは読みませんでした</source>
        <translation>%1: %2 bytes after the last row are ignored</translation>
    </message>
    <message>
        <source>%1：停留所がありません。運賃データには停留所が 1 つ以上必要です</source>
        <translation>%1: no stops; a fare data file needs at least one row</translation>
    </message>
</context>
<context>
    <name>yorne::FareFile</name>
    <message>
        <source>停留所が %1 あります。運賃データは %2 停留所までです</source>
        <translation>%1 rows: a fare file holds at most %2</translation>
    </message>
    <message>
        <source>%1 件目：停留所名「%2」にシフトJIS（コードページ 932）で表せない文字があります</source>
        <translation>row %1: the stop name &quot;%2&quot; has a character without a code page 932 code</translation>
    </message>
    <message>
        <source>%1 件目：停留所名が %2 バイトあります。入るのは %3 バイトまでです</source>
        <translation>row %1: the stop name is %2 bytes long, at most %3 fit</translation>
    </message>
</context>
<context>
    <name>yorne::FileDrop</name>
    <message>
        <source>ドロップされたファイルの場所を受け取れませんでした。</source>
        <translation>The location of the dropped file was not received.</translation>
    </message>
    <message>
        <source>ファイルが %1 個あります。盤面に設定できる系統は一度に 1 つです。
ファイルを 1 つだけドロップしてください。</source>
        <translation>%1 files were dropped. The board takes one route at a time.
Drop just one file.</translation>
    </message>
    <message>
        <source>「%1」はこのコンピューターのファイルではありません。</source>
        <translation>&quot;%1&quot; is not a file on this computer.</translation>
    </message>
    <message>
        <source>「%1」が見つかりません。</source>
        <translation>&quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>「%1」はフォルダーです。
系統のファイル（例：12.hy3）を 1 つドロップしてください。</source>
        <translation>&quot;%1&quot; is a folder.
Drop one route file (for example 12.hy3).</translation>
    </message>
    <message>
        <source>「%1」は%2なので読みません。</source>
        <translation>&quot;%1&quot; is %2, so it is not read.</translation>
    </message>
    <message>
        <source>「%1」は盤面で開けるファイルではありません。
開けるのは運賃データ（.hy3）、hy3conv の CSV（.csv）、GTFS-JP のフィード（.zip）です。</source>
        <translation>The board cannot open &quot;%1&quot;.
It opens fare data (.hy3), hy3conv CSV (.csv) and GTFS-JP feeds (.zip).</translation>
    </message>
    <message>
        <source>表示消去中は系統を設定できません。
集中操作盤の「表示消去」を解除してから、もう一度お試しください。</source>
        <translation>No route can be set while the display is cleared.
Turn off 表示消去 on the console and try again.</translation>
    </message>
    <message>
        <source>「%1」の名前は系統番号ではありません。
系統番号（%2 桁まで）を名前にしたファイル（例：12.hy3）をドロップしてください。</source>
        <translation>The name of &quot;%1&quot; is not a route number.
Drop a file named after its route number (up to %2 digits, for example 12.hy3).</translation>
    </message>
    <message>
        <source>盤面は系統 %1 の運賃データを「%2」から読みます。
ファイルの名前を「%2」にしてください。</source>
        <translation>The board reads the fare data of route %1 from &quot;%2&quot;.
Name the file &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>系統を設定できません。
%1</source>
        <translation>The route cannot be set.
%1</translation>
    </message>
    <message>
        <source>「%1」には停留所がありません。</source>
        <translation>&quot;%1&quot; has no stops.</translation>
    </message>
    <message>
        <source>「%1」の停留所は 1 か所だけです。盤面で運行するには 2 か所以上必要です。</source>
        <translation>&quot;%1&quot; has only one stop. The board needs at least two to run a route.</translation>
    </message>
    <message>
        <source>最近使った路線</source>
        <translation>Recent routes</translation>
    </message>
    <message>
        <source>系統 %1&#x3000;%2</source>
        <translation>Route %1  %2</translation>
    </message>
    <message>
        <source>（フォルダーがありません）</source>
        <translation>(folder missing)</translation>
    </message>
</context>
<context>
    <name>yorne::Form1</name>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>画像をコピー</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>画像をコピー（×1）</source>
        <translation>Copy picture (×1)</translation>
    </message>
    <message>
        <source>画像を保存...</source>
        <translation>Save picture...</translation>
    </message>
    <message>
        <source>画像を保存（×1）...</source>
        <translation>Save picture (×1)...</translation>
    </message>
    <message>
        <source>画像をコピー（%1）</source>
        <translation>Copy picture (%1)</translation>
    </message>
    <message>
        <source>画像を保存（%1）...</source>
        <translation>Save picture (%1)...</translation>
    </message>
    <message>
        <source>画像を作れませんでした。</source>
        <translation>Could not make the picture.</translation>
    </message>
    <message>
        <source>「%1」は通常のファイルではなく%2のため、保存しませんでした。</source>
        <translation>&quot;%1&quot; is not a regular file but %2, so the picture was not saved.</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>画像を保存</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした。</source>
        <translation>Could not save to &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>yorne::GtfsCsv</name>
    <message>
        <source>GTFS-JPフィードの %1 の %2 行目は欄が多すぎます（1 行に %3 欄までです）。</source>
        <translation>Line %2 of %1 in the GTFS-JP feed has too many fields (at most %3 a line).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 は大きすぎます。</source>
        <translation>%1 in the GTFS-JP feed is too large.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 の %2 行目が UTF-8 ではありません（GTFS-JP の文字コードは UTF-8 です）。</source>
        <translation>Line %2 of %1 in the GTFS-JP feed is not UTF-8 (GTFS-JP is encoded in UTF-8).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 は大きすぎます（%2 行目までで %3 MiB を超えます）。読み込めるのは %3 MiB までです。</source>
        <translation>%1 in the GTFS-JP feed is too large (more than %3 MiB by line %2). At most %3 MiB can be read.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 の %2 行目: 引用符（&quot;）で始まる欄が閉じていません。</source>
        <translation>Line %2 of %1 in the GTFS-JP feed: a field starting with a quote (&quot;) is not closed.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 の %2 行目: 引用符（&quot;）で閉じた欄の後に文字が続いています。</source>
        <translation>Line %2 of %1 in the GTFS-JP feed: text follows a field closed by a quote (&quot;).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 が空です（見出しの行がありません）。</source>
        <translation>%1 in the GTFS-JP feed is empty (it has no header line).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 に %2 の列がありません。</source>
        <translation>%1 in the GTFS-JP feed has no column %2.</translation>
    </message>
</context>
<context>
    <name>yorne::GtfsFares</name>
    <message>
        <source>GTFS-JPフィードに fare_attributes.txt がないため、運賃を選べません。</source>
        <translation>The GTFS-JP feed has no fare_attributes.txt, so no fare can be chosen.</translation>
    </message>
    <message>
        <source>注意: GTFS-JPフィードに fare_attributes.txt がありません。停留所と整理券番号だけを読み込み、運賃はすべて 0 にしました。</source>
        <translation>Note: the GTFS-JP feed has no fare_attributes.txt. Only the stops and ticket numbers were read; every fare is 0.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの fare_attributes.txt に運賃 %1（fare_id）がありません。</source>
        <translation>fare_attributes.txt in the GTFS-JP feed has no fare %1 (fare_id).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの fare_attributes.txt に payment_method %1 の運賃がありません。</source>
        <translation>fare_attributes.txt in the GTFS-JP feed has no fare with payment_method %1.</translation>
    </message>
    <message>
        <source>fare_rules.txt に規則がないため、運賃 %1 を全区間の均一運賃としました。</source>
        <translation>fare_rules.txt has no rules, so fare %1 was used as a flat fare for every pair of stops.</translation>
    </message>
    <message>
        <source>fare_attributes.txt に運賃がありません。</source>
        <translation>fare_attributes.txt has no fares.</translation>
    </message>
    <message>
        <source>fare_rules.txt に規則がなく、fare_attributes.txt に運賃が %1 件あるため、どの運賃か決められません。</source>
        <translation>fare_rules.txt has no rules and fare_attributes.txt has %1 fares, so the fare cannot be decided.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの fare_attributes.txt の %1 行目: 運賃 %2 の price「%3」が円の金額として読めません。</source>
        <translation>Line %1 of fare_attributes.txt in the GTFS-JP feed: the price &quot;%3&quot; of fare %2 is not an amount in yen.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの fare_attributes.txt の %1 行目: 運賃 %2 の通貨が %3 です。円（JPY）の運賃だけを読み込めます。</source>
        <translation>Line %1 of fare_attributes.txt in the GTFS-JP feed: the currency of fare %2 is %3. Only fares in yen (JPY) can be read.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの fare_attributes.txt の %1 行目: 運賃 %2 の %3 円は運賃データに入りません（16ビットで 32767 円まで）。</source>
        <translation>Line %1 of fare_attributes.txt in the GTFS-JP feed: %3 yen of fare %2 does not fit the fare data (16 bits, at most 32767 yen).</translation>
    </message>
</context>
<context>
    <name>yorne::GtfsFeed</name>
    <message>
        <source>GTFS-JPフィードの読み込みを中止しました。</source>
        <translation>Reading the GTFS-JP feed was cancelled.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 は大きすぎます（%2 MiB）。読み込めるのは %3 MiB までです。</source>
        <translation>%1 in the GTFS-JP feed is too large (%2 MiB). At most %3 MiB can be read.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 は zip に記録された大きさ（%2 バイト）より長く展開されます。zip ファイルが壊れています。</source>
        <translation>%1 in the GTFS-JP feed unpacks to more than the size recorded in the zip (%2 bytes). The zip file is damaged.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードが指定されていません。</source>
        <translation>No GTFS-JP feed is given.</translation>
    </message>
    <message>
        <source>GTFS-JPフィード「%1」が見つかりません。</source>
        <translation>The GTFS-JP feed &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>GTFS-JPフィード「%1」は%2です。zip ファイルかフォルダーを指定してください。</source>
        <translation>The GTFS-JP feed &quot;%1&quot; is %2. Give a zip file or a folder.</translation>
    </message>
    <message>
        <source>zip ファイルを読むためのライブラリ（%1）を読み込めないため、GTFS-JPフィード「%2」を開けません%3。フォルダーに展開したフィードなら読み込めます。</source>
        <translation>The library that reads zip files (%1) cannot be loaded, so the GTFS-JP feed &quot;%2&quot; cannot be opened%3. A feed unpacked into a folder can be read.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>GTFS-JPフィード「%1」を zip ファイルとして開けません（%2）。</source>
        <translation>The GTFS-JP feed &quot;%1&quot; cannot be opened as a zip file (%2).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードに %1 がありません。</source>
        <translation>The GTFS-JP feed has no %1.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 は%2です。読み込めません。</source>
        <translation>%1 in the GTFS-JP feed is %2. It cannot be read.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 を開けません（%2）。</source>
        <translation>Cannot open %1 in the GTFS-JP feed (%2).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 を読めません（%2）。</source>
        <translation>Cannot read %1 in the GTFS-JP feed (%2).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 の大きさがわかりません（%2）。</source>
        <translation>The size of %1 in the GTFS-JP feed is not known (%2).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 を zip から取り出せません（%2）。</source>
        <translation>Cannot unpack %1 of the GTFS-JP feed from the zip (%2).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 は zip の中で壊れています（CRC が合いません）。</source>
        <translation>%1 of the GTFS-JP feed is damaged in the zip (its CRC does not match).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの %1 が zip の中で途中までしかありません。</source>
        <translation>%1 of the GTFS-JP feed is cut short in the zip.</translation>
    </message>
</context>
<context>
    <name>yorne::GtfsImport</name>
    <message>
        <source>%1「%2」</source>
        <translation>%1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>方向なし</source>
        <translation>no direction</translation>
    </message>
    <message>
        <source>方向 %1</source>
        <translation>direction %1</translation>
    </message>
    <message>
        <source>「%1」(%2)</source>
        <translation>&quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの routes.txt に路線 %1（route_id）がありません。</source>
        <translation>routes.txt in the GTFS-JP feed has no route %1 (route_id).</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの trips.txt に便 %1（trip_id）がありません。</source>
        <translation>trips.txt in the GTFS-JP feed has no trip %1 (trip_id).</translation>
    </message>
    <message>
        <source>便 %1 の路線が GTFS-JPフィードの routes.txt にありません。</source>
        <translation>The route of trip %1 is not in routes.txt of the GTFS-JP feed.</translation>
    </message>
    <message>
        <source>便 %1 は路線 %2 の便です。路線 %3 の便ではありません。</source>
        <translation>Trip %1 is a trip of route %2, not of route %3.</translation>
    </message>
    <message>
        <source>便 %1 の方向（direction_id）は %2 です。方向 %3 の便ではありません。</source>
        <translation>The direction (direction_id) of trip %1 is %2, not direction %3.</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>便 %1 には GTFS-JPフィードの stop_times.txt に停車がありません。</source>
        <translation>Trip %1 has no stops in stop_times.txt of the GTFS-JP feed.</translation>
    </message>
    <message>
        <source>指定の便 %1</source>
        <translation>the given trip %1</translation>
    </message>
    <message>
        <source>路線（route_id）か便（trip_id）を指定してください。</source>
        <translation>Give a route (route_id) or a trip (trip_id).</translation>
    </message>
    <message>
        <source>路線 %1 に方向（direction_id）のない便がありません。</source>
        <translation>Route %1 has no trips without a direction (direction_id).</translation>
    </message>
    <message>
        <source>路線 %1 に方向 %2（direction_id）の便がありません。</source>
        <translation>Route %1 has no trips of direction %2 (direction_id).</translation>
    </message>
    <message>
        <source>路線 %1 に便がありません（trips.txt）。</source>
        <translation>Route %1 has no trips (trips.txt).</translation>
    </message>
    <message>
        <source>路線 %1 には方向（direction_id）の異なる便があります。方向（0 か 1、direction_id のない便は -）を指定してください。</source>
        <translation>Route %1 has trips of different directions (direction_id). Give the direction (0 or 1, - for trips without a direction_id).</translation>
    </message>
    <message>
        <source>路線 %1 の便は両方向にあります。方向（direction_id の 0 か 1）を指定してください。</source>
        <translation>Route %1 has trips in both directions. Give the direction (direction_id 0 or 1).</translation>
    </message>
    <message>
        <source>路線 %1 の便には GTFS-JPフィードの stop_times.txt に停車がありません。</source>
        <translation>The trips of route %1 have no stops in stop_times.txt of the GTFS-JP feed.</translation>
    </message>
    <message>
        <source>代表の便 %1（停留所の並びが同じ便 %2 本／%3 本）</source>
        <translation>representative trip %1 (%2 of %3 trips have the same stops)</translation>
    </message>
    <message>
        <source>（行き先「%1」）</source>
        <translation> (bound for &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>  並び %1: 停留所 %2 か所、便 %3 本、便の例 %4</source>
        <translation>  pattern %1: %2 stops, %3 trips, for example trip %4</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>  運賃: fare_attributes.txt がありません（運賃は 0 になります）</source>
        <translation>  fares: no fare_attributes.txt (the fares will be 0)</translation>
    </message>
    <message>
        <source>  運賃: この路線の運賃はありません</source>
        <translation>  fares: this route has no fares</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>%1: %2 件</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>なし: %1 件</source>
        <translation>none: %1</translation>
    </message>
    <message>
        <source>  運賃 %1 件（payment_method %2）: %3</source>
        <translation>  %1 fares (payment_method %2): %3</translation>
    </message>
    <message>
        <source> 円</source>
        <translation> yen</translation>
    </message>
    <message>
        <source>便 %1 の停留所は %2 か所です。運賃データに入るのは %3 か所までです。</source>
        <translation>Trip %1 has %2 stops. The fare data holds at most %3.</translation>
    </message>
    <message>
        <source>注意: 便 %1 の stop_sequence %2 が stop_times.txt に複数あります。書かれた順に並べました。</source>
        <translation>Note: stop_sequence %2 of trip %1 is in stop_times.txt more than once. The stops are in the order they are written.</translation>
    </message>
    <message>
        <source>GTFS-JPフィードの stops.txt に停留所 %1（stop_id、便 %2 の停車）がありません。</source>
        <translation>stops.txt in the GTFS-JP feed has no stop %1 (stop_id, a stop of trip %2).</translation>
    </message>
    <message>
        <source>注意: stops.txt に停留所 %1（stop_id）が複数あります（%2 行目のほか %3 行目）。%2 行目の「%4」を使いました。</source>
        <translation>Note: stops.txt has stop %1 (stop_id) more than once (line %2, and line %3). &quot;%4&quot; of line %2 was used.</translation>
    </message>
    <message>
        <source>注意: 停留所 %1 の名前にあった制御文字（タブ・改行など）を空白にしました:「%2」</source>
        <translation>Note: control characters (tabs, line breaks...) in the name of stop %1 became spaces: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>停留所 %1「%2」の名前の%3 はシフトJIS（コードページ 932）で表せません。</source>
        <translation>In the name of stop %1 &quot;%2&quot;, %3 cannot be represented in Shift_JIS (code page 932).</translation>
    </message>
    <message>
        <source>停留所 %1 の名前が長すぎます。</source>
        <translation>The name of stop %1 is too long.</translation>
    </message>
    <message>
        <source>便 %1 の整理券番号が %2 を超えます。運賃データの列は %2 までです。</source>
        <translation>The ticket numbers of trip %1 go beyond %2. The fare data has at most %2 columns.</translation>
    </message>
    <message>
        <source>便 %1 には乗車できる停留所がありません（どの停車も pickup_type が 1 です）。運賃データは作りませんでした。</source>
        <translation>Trip %1 has no stop where passengers may board (every stop has pickup_type 1). No fare data was made.</translation>
    </message>
    <message>
        <source>注意: 停留所名の「%1」(%2) をシフトJISの「%3」(%4) にしました（%5 か所）。</source>
        <translation>Note: &quot;%1&quot; (%2) in stop names became &quot;%3&quot; (%4) of Shift_JIS (%5 places).</translation>
    </message>
    <message>
        <source>注意: 便 %1 の整理券番号は %2 番まであります。表示器に運賃が出るのは整理券 1〜%3 番です（%4 番からはデータ列に入りますが表示されません）。</source>
        <translation>Note: the ticket numbers of trip %1 go up to %2. The board shows the fares of tickets 1-%3 (from %4 on they are in the data columns but not shown).</translation>
    </message>
    <message>
        <source>  運賃なし: %1 行目「%2」まで、整理券 %3 番（「%4」から）</source>
        <translation>  no fare: to line %1 &quot;%2&quot;, ticket %3 (from &quot;%4&quot;)</translation>
    </message>
    <message>
        <source>路線 %1 %2: %3</source>
        <translation>route %1 %2: %3</translation>
    </message>
    <message>
        <source>停留所: %1 か所（整理券番号 1〜%2、乗車できない停留所 %3 か所）</source>
        <translation>stops: %1 (ticket numbers 1-%2, %3 stops where passengers may not board)</translation>
    </message>
    <message>
        <source>運賃が見つかった組: %1</source>
        <translation>pairs with a fare: %1</translation>
    </message>
    <message>
        <source>運賃 %1 を %2 組に使い、ほかは最も安い運賃</source>
        <translation>fare %1 for %2 pairs, the cheapest fare for the others</translation>
    </message>
    <message>
        <source>payment_method %1 の運賃を %2 組に使い、ほかは最も安い運賃</source>
        <translation>the fare of payment_method %1 for %2 pairs, the cheapest fare for the others</translation>
    </message>
    <message>
        <source>最も安い運賃を使いました。payment_method か fare_id で選べます</source>
        <translation>the cheapest fare was used; payment_method or fare_id chooses another</translation>
    </message>
    <message>
        <source>  うち運賃が複数合う組: %1（%2）</source>
        <translation>  of which pairs where several fares apply: %1 (%2)</translation>
    </message>
    <message>
        <source>運賃のない組: %1</source>
        <translation>pairs without a fare: %1</translation>
    </message>
    <message>
        <source>  ほか %1 組</source>
        <translation>  %1 more pairs</translation>
    </message>
    <message>
        <source>乗車した停留所での運賃: 整理券 %1 種類のうち %2 種類</source>
        <translation>fares at the boarding stop: %2 of %1 tickets</translation>
    </message>
    <message>
        <source>運賃データを作れません: %1</source>
        <translation>Cannot make the fare data: %1</translation>
    </message>
    <message>
        <source>「%1」は%2です。書き込みませんでした。</source>
        <translation>&quot;%1&quot; is %2; nothing was written.</translation>
    </message>
    <message>
        <source>「%1」に書き込めません（%2）。ファイルは作られていません。</source>
        <translation>Cannot write &quot;%1&quot; (%2). No file was made.</translation>
    </message>
    <message>
        <source>「%1」に書き込めません（%2）。前のファイルはそのままです。</source>
        <translation>Cannot write &quot;%1&quot; (%2). The previous file is unchanged.</translation>
    </message>
</context>
<context>
    <name>yorne::GtfsTranslations</name>
    <message>
        <source>trips.txt の trip_headsign</source>
        <translation>trip_headsign of trips.txt</translation>
    </message>
    <message>
        <source>stop_times.txt の stop_headsign</source>
        <translation>stop_headsign of stop_times.txt</translation>
    </message>
    <message>
        <source>行先「%1」（%2 から）</source>
        <translation>destination &quot;%1&quot; (from %2)</translation>
    </message>
    <message>
        <source>行先「%1」（routes_jp.txt の destination_stop から）</source>
        <translation>destination &quot;%1&quot; (from destination_stop of routes_jp.txt)</translation>
    </message>
    <message>
        <source>行先「%1」（終点の停留所）</source>
        <translation>destination &quot;%1&quot; (the last stop)</translation>
    </message>
    <message>
        <source>経由「%1」（routes_jp.txt の via_stop から）</source>
        <translation>via &quot;%1&quot; (from via_stop of routes_jp.txt)</translation>
    </message>
    <message>
        <source>経由「%1」（%2 から）</source>
        <translation>via &quot;%1&quot; (from %2)</translation>
    </message>
    <message>
        <source>経由「%1」（trips.txt の jp_trip_desc から）</source>
        <translation>via &quot;%1&quot; (from jp_trip_desc of trips.txt)</translation>
    </message>
    <message>
        <source>経由: フィードに記載がありません。</source>
        <translation>via: not given in the feed.</translation>
    </message>
</context>
<context>
    <name>yorne::GtfsTrips</name>
    <message>
        <source>GTFS-JPフィードの %1 の %2 行目: %3「%4」が正しくありません（%5）。</source>
        <translation>Line %2 of %1 in the GTFS-JP feed: %3 &quot;%4&quot; is not valid (%5).</translation>
    </message>
    <message>
        <source>0 か 1</source>
        <translation>0 or 1</translation>
    </message>
    <message>
        <source>0 以上の整数</source>
        <translation>a whole number of 0 or more</translation>
    </message>
    <message>
        <source>0〜3</source>
        <translation>0-3</translation>
    </message>
</context>
<context>
    <name>yorne::ReadingDictionaryEditor</name>
    <message>
        <source>表の %1 行目：%2</source>
        <translation>row %1 of the table: %2</translation>
    </message>
    <message>
        <source>%1 行目：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 行目「%2」：%3</source>
        <translation>line %1 &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>ほか %1 行</source>
        <translation>%1 more lines</translation>
    </message>
    <message>
        <source>読み辞書</source>
        <translation>Reading dictionary</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>読みを試聴</source>
        <translation>Listen to the reading</translation>
    </message>
    <message>
        <source>声が読み違える言葉（停留所名など）の読みを、かなで登録します。OK で保存すると、次の放送から使われます。</source>
        <translation>Register in kana the readings of words the voice reads wrongly (stop names and so on). Saved with OK, they are used from the next announcement.</translation>
    </message>
    <message>
        <source>自分の読み辞書</source>
        <translation>My reading dictionary</translation>
    </message>
    <message>
        <source>この路線の読み辞書</source>
        <translation>This route&apos;s reading dictionary</translation>
    </message>
    <message>
        <source>この路線の放送用データのフォルダーには、読み辞書（%1）がありません。</source>
        <translation>The folder of this route&apos;s announcements has no reading dictionary (%1).</translation>
    </message>
    <message>
        <source>放送用データと一緒に置かれた読み辞書（%1）です。ここでは変えられません。同じ表記には、こちらの読みが使われます。</source>
        <translation>The reading dictionary kept with the announcements (%1). It cannot be changed here. For the same writing, its reading is used.</translation>
    </message>
    <message>
        <source>
次の行は読めないため、声は使いません：</source>
        <translation>
These lines cannot be read, so the voice does not use them:</translation>
    </message>
    <message>
        <source>
このファイルは表に出さず、変更もしません。</source>
        <translation>
This file is not shown in the table and is not changed.</translation>
    </message>
    <message>
        <source>読み辞書ファイルの次の行は読めないため、声は使いません。表を変えて保存すると、これらの行はファイルから消えます。</source>
        <translation>These lines of the reading dictionary file cannot be read, so the voice does not use them. If you change the table and save, they are removed from the file.</translation>
    </message>
    <message>
        <source>表記と、その読みをかなで入れてください。</source>
        <translation>Enter the writing and its reading in kana.</translation>
    </message>
    <message>
        <source>読み辞書を保存できません。%1</source>
        <translation>The reading dictionary cannot be saved. %1</translation>
    </message>
    <message>
        <source>読み辞書ファイルの読めない %1 行は、保存するとファイルから消えます。保存しますか？</source>
        <translation>The %1 lines of the reading dictionary file that cannot be read will be removed from the file when it is saved. Save?</translation>
    </message>
    <message>
        <source>読み辞書を保存できませんでした：%1</source>
        <translation>Could not save the reading dictionary: %1</translation>
    </message>
</context>
<context>
    <name>yorne::ReadingTableModel</name>
    <message>
        <source>表記「%1」は %2 行目にもあります。</source>
        <translation>The writing &quot;%1&quot; is also in row %2.</translation>
    </message>
    <message>
        <source>表記</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>読み</source>
        <translation>Reading</translation>
    </message>
</context>
<context>
    <name>yorne::RouteEditorLink</name>
    <message>
        <source>路線データの編集...</source>
        <translation>Edit route data...</translation>
    </message>
    <message>
        <source>表示消去中は盤面に表示できません。
集中操作盤の「表示消去」を解除してから、もう一度お試しください。</source>
        <translation>The board cannot show the route while its display is cleared.
Turn off 「表示消去」 on the console, then try again.</translation>
    </message>
</context>
<context>
    <name>yorne::RouteTimes</name>
    <message>
        <source>「%1」は%2です。書き込みませんでした。</source>
        <translation>&quot;%1&quot; is %2; nothing was written.</translation>
    </message>
    <message>
        <source>「%1」に書き込めません（%2）。ファイルは作られていません。</source>
        <translation>Cannot write &quot;%1&quot; (%2). No file was made.</translation>
    </message>
    <message>
        <source>「%1」に書き込めません（%2）。前のファイルはそのままです。</source>
        <translation>Cannot write &quot;%1&quot; (%2). The previous file is unchanged.</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」は UTF-8 ではありません。</source>
        <translation>The times file &quot;%1&quot; is not UTF-8.</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」の %2 行目: %3</source>
        <translation>The times file &quot;%1&quot;, line %2: %3</translation>
    </message>
    <message>
        <source>最初の行は「%1」でなければなりません。</source>
        <translation>The first line must be &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>停留所が多すぎます（%1 か所まで）。</source>
        <translation>Too many stops (at most %1).</translation>
    </message>
    <message>
        <source>引用符（&quot;）の使い方が正しくありません。</source>
        <translation>A quote (&quot;) is used wrongly.</translation>
    </message>
    <message>
        <source>項目が %1 個あります。停留所・到着・出発の 3 個にしてください。</source>
        <translation>There are %1 fields. Give three: stop, arrival, departure.</translation>
    </message>
    <message>
        <source>到着</source>
        <translation>arrival</translation>
    </message>
    <message>
        <source>出発</source>
        <translation>departure</translation>
    </message>
    <message>
        <source>%1時刻「%2」は H:MM:SS か HH:MM:SS で書いてください。</source>
        <translation>Write the %1 time &quot;%2&quot; as H:MM:SS or HH:MM:SS.</translation>
    </message>
    <message>
        <source>%1時刻 %2 が前の時刻 %3 より早くなっています。</source>
        <translation>The %1 time %2 is earlier than the time before it, %3.</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」は%2です。読みませんでした。</source>
        <translation>The times file &quot;%1&quot; is %2; it was not read.</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」を開けません（%2）。</source>
        <translation>Cannot open the times file &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」を読めません（%2）。</source>
        <translation>Cannot read the times file &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」は大きすぎます（%2 バイトまで）。</source>
        <translation>The times file &quot;%1&quot; is too large (at most %2 bytes).</translation>
    </message>
    <message>
        <source>時刻を取る便が GTFS-JPフィードにありません。</source>
        <translation>The GTFS-JP feed has no trip to take the times from.</translation>
    </message>
    <message>
        <source>便 %1 の停車（%2 か所）が運賃データの停留所（%3 か所）と合いません。</source>
        <translation>The stops of trip %1 (%2) do not match the stops of the fare data (%3).</translation>
    </message>
</context>
<context>
    <name>yorne::SafeSave</name>
    <message>
        <source>存在しないファイル</source>
        <translation>a file that does not exist</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>a file</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>名前付きパイプ（FIFO）</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>ソケット</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>循環するシンボリックリンク</source>
        <translation>a loop of symbolic links</translation>
    </message>
    <message>
        <source>通常のファイルではないもの</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>yorne::SpeechSettingsDialog</name>
    <message>
        <source>読み辞書</source>
        <translation>Reading dictionary</translation>
    </message>
    <message>
        <source>読み辞書は保存しました。</source>
        <translation>The reading dictionary was saved. </translation>
    </message>
</context>
<context>
    <name>yorne::TapeCsv</name>
    <message>
        <source>文,Link,Flag の形ではありません。</source>
        <translation>not in the form text,Link,Flag.</translation>
    </message>
    <message>
        <source>放送データが 4 MiB を超えています。</source>
        <translation>the announcement file is over 4 MiB.</translation>
    </message>
    <message>
        <source>放送データ「%1」を読めません（通常のファイルで 4 MiB まで）。</source>
        <translation>cannot read the announcement file &quot;%1&quot; (a regular file of at most 4 MiB).</translation>
    </message>
</context>
<context>
    <name>yorne::ZoomSurface</name>
    <message>
        <source>拡大した運賃表示器の画像</source>
        <translation>Zoomed picture of the fare board</translation>
    </message>
</context>
<context>
    <name>yorne::editor::CellDelegate</name>
    <message>
        <source>-32768～32767 の整数を入力してください。</source>
        <translation>Enter a whole number from -32768 to 32767.</translation>
    </message>
    <message>
        <source>数字・符号・桁区切りのコンマ・先頭の￥・末尾の円だけが入力できます。</source>
        <translation>Only digits, a sign, thousands commas, a leading ￥ and a trailing 円 can be entered.</translation>
    </message>
    <message>
        <source>時刻には数字とコロン（:）だけが入力できます（例：8:05:00）。</source>
        <translation>Only digits and colons (:) can be entered in a time (for example 8:05:00).</translation>
    </message>
</context>
<context>
    <name>yorne::editor::CellRules</name>
    <message>
        <source>-32768～32767 の整数を入力してください。</source>
        <translation>Enter a whole number from -32768 to 32767.</translation>
    </message>
    <message>
        <source>「%1」（%2）はシフトJIS（コードページ932）で表せないため、停留所名に使えません。</source>
        <translation>&quot;%1&quot; (%2) cannot be represented in Shift_JIS (code page 932), so it cannot be used in a stop name.</translation>
    </message>
    <message>
        <source>停留所名が長すぎます（シフトJISで %1 バイトまで）。</source>
        <translation>The stop name is too long (at most %1 bytes in Shift_JIS).</translation>
    </message>
    <message>
        <source>「%1」は数値ではありません。%2</source>
        <translation>&quot;%1&quot; is not a number. %2</translation>
    </message>
    <message>
        <source>%1 は範囲外です。%2</source>
        <translation>%1 is out of range. %2</translation>
    </message>
    <message>
        <source>-32768～32767 の整数。
運賃の 0 と -1 は、盤面の数字セルの設定（ゼロの表示）で見え方が決まります：
  0 … 空白、または 0 と表示
  -1 … そのまま -1 と表示、または 0 と表示
深夜料金でも -1 は2倍になりません。</source>
        <translation>A whole number from -32768 to 32767.
How fares 0 and -1 look is set by the digit cells of the board (the zero display):
  0 … blank, or shown as 0
  -1 … shown as -1, or shown as 0
-1 is not doubled by the late-night fare.</translation>
    </message>
    <message>
        <source>「%1」は時刻ではありません。H:MM:SS（例：8:05:00、深夜 0 時を過ぎたら 24:10:00）で入力してください。</source>
        <translation>&quot;%1&quot; is not a time. Enter it as H:MM:SS (for example 8:05:00; after midnight, 24:10:00).</translation>
    </message>
</context>
<context>
    <name>yorne::editor::FareFillDialog</name>
    <message>
        <source>運賃を規則で埋める</source>
        <translation>Fill fares by a rule</translation>
    </message>
    <message>
        <source> 円</source>
        <translation> yen</translation>
    </message>
    <message>
        <source>停留所ごと</source>
        <translation>Per stop</translation>
    </message>
    <message>
        <source>ゾーンごと：</source>
        <translation>Per zone:</translation>
    </message>
    <message>
        <source> 停留所ずつ</source>
        <translation> stops each</translation>
    </message>
    <message>
        <source>基本運賃（乗った停留所での運賃）：</source>
        <translation>Base fare (fare at the boarding stop):</translation>
    </message>
    <message>
        <source>加算額：</source>
        <translation>Increment:</translation>
    </message>
    <message>
        <source>加算の単位：</source>
        <translation>Increment per:</translation>
    </message>
    <message>
        <source>運賃の三角形（整理券を取った停留所から先）のセルをすべて書き換えます。
10 円未満は四捨五入します。あとから手で直せます（元に戻すこともできます）。</source>
        <translation>Rewrites every cell of the fare triangle (from the stop where the ticket was taken onwards).
Amounts are rounded to 10 yen. You can correct them by hand afterwards (or undo).</translation>
    </message>
    <message>
        <source>埋める</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 番目 %2 円</source>
        <translation>stop %1: %2 yen</translation>
    </message>
    <message>
        <source>例（1 番目の停留所で乗った人）：</source>
        <translation>Example (a passenger boarding at the first stop): </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>yorne::editor::GtfsImportDialog</name>
    <message>
        <source>（行き先「%1」）</source>
        <translation> (bound for &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>車内で支払う</source>
        <translation>paid on board</translation>
    </message>
    <message>
        <source>乗車前に支払う</source>
        <translation>paid before boarding</translation>
    </message>
    <message>
        <source>GTFS-JPから読み込む</source>
        <translation>Import from GTFS-JP</translation>
    </message>
    <message>
        <source>GTFS-JP のフィード（ZIP ファイルかフォルダー）のパス。入力して Enter で一覧</source>
        <translation>The path of a GTFS-JP feed (a ZIP file or a folder). Press Enter to list its routes</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>ZIPファイル...</source>
        <translation>ZIP file...</translation>
    </message>
    <message>
        <source>フォルダー...</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>路線ID</source>
        <translation>Route ID</translation>
    </message>
    <message>
        <source>略称</source>
        <translation>Short name</translation>
    </message>
    <message>
        <source>路線名</source>
        <translation>Route name</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>便数</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>停留所数</source>
        <translation>Stops</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>From - to</translation>
    </message>
    <message>
        <source>便の例</source>
        <translation>Example trip</translation>
    </message>
    <message>
        <source>空欄：いちばん多い停車パターンの便</source>
        <translation>Empty: a trip of the most frequent stop pattern</translation>
    </message>
    <message>
        <source>ひとつの区間に運賃がいくつも合うとき、どれを表に入れるか</source>
        <translation>Which fare goes into the table when several fares apply to a pair of stops</translation>
    </message>
    <message>
        <source>停留所名</source>
        <translation>Stop name</translation>
    </message>
    <message>
        <source>整理券番号</source>
        <translation>Ticket number</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>表に取り込む</source>
        <translation>Put into the table</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フィード：</source>
        <translation>Feed:</translation>
    </message>
    <message>
        <source>路線と方向：</source>
        <translation>Route and direction:</translation>
    </message>
    <message>
        <source>便ID（任意）：</source>
        <translation>Trip ID (optional):</translation>
    </message>
    <message>
        <source>運賃：</source>
        <translation>Fare:</translation>
    </message>
    <message>
        <source>放送データも作る</source>
        <translation>Also make announcements</translation>
    </message>
    <message>
        <source>取り込んだ路線を保存するとき、同じフォルダーに放送データ（…tp.csv）と読み辞書（yomi.txt）も書きます</source>
        <translation>When the imported route is saved, also writes its announcements (...tp.csv) and reading dictionary (yomi.txt) in the same folder</translation>
    </message>
    <message>
        <source>取り込む停留所：</source>
        <translation>Stops to import:</translation>
    </message>
    <message>
        <source>結果：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>フィードのパスを入力してください。</source>
        <translation>Enter the path of a feed.</translation>
    </message>
    <message>
        <source>GTFS-JP フィード (*.zip)</source>
        <translation>GTFS-JP feed (*.zip)</translation>
    </message>
    <message>
        <source>GTFS-JP のフィードを選ぶ</source>
        <translation>Choose a GTFS-JP feed</translation>
    </message>
    <message>
        <source>GTFS-JP のフィードのフォルダーを選ぶ</source>
        <translation>Choose the folder of a GTFS-JP feed</translation>
    </message>
    <message>
        <source>フィードを読んでいます…</source>
        <translation>Reading the feed…</translation>
    </message>
    <message>
        <source>フィードの読み込みを中止しました。</source>
        <translation>Reading the feed was cancelled.</translation>
    </message>
    <message>
        <source>フィードを読めません。
%1</source>
        <translation>Cannot read the feed.
%1</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>並び %1</source>
        <translation>Pattern %1</translation>
    </message>
    <message>
        <source>この停車パターンの便 %1 を読み込みます</source>
        <translation>Imports trip %1 of this stop pattern</translation>
    </message>
    <message>
        <source>このフィードには路線がありません。</source>
        <translation>This feed has no routes.</translation>
    </message>
    <message>
        <source>%1 件の路線と方向があります。読み込む路線を選んでください。</source>
        <translation>%1 routes and directions. Choose the route to import.</translation>
    </message>
    <message>
        <source>いちばん安い運賃</source>
        <translation>The cheapest fare</translation>
    </message>
    <message>
        <source>%1運賃（payment_method %2）</source>
        <translation>Fare %1 (payment_method %2)</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>路線を読み込んでいます…</source>
        <translation>Importing the route…</translation>
    </message>
    <message>
        <source>読み込みを中止しました。</source>
        <translation>The import was cancelled.</translation>
    </message>
    <message>
        <source>読み込めませんでした。</source>
        <translation>Could not import.</translation>
    </message>
    <message>
        <source>読み込みました。「表に取り込む」で編集中の表と置き換えます（元に戻せます）。</source>
        <translation>Imported. &quot;Put into the table&quot; replaces the table being edited (it can be undone).</translation>
    </message>
</context>
<context>
    <name>yorne::editor::RouteEditorWindow</name>
    <message>
        <source>路線データの編集</source>
        <translation>Route data editor</translation>
    </message>
    <message>
        <source>盤面は運賃データのフォルダから「系統番号.hy3」（例：12.hy3）を系統番号で探します。</source>
        <translation>The board looks for &quot;ROUTE_NUMBER.hy3&quot; (for example 12.hy3) in the fare data folder by route number.</translation>
    </message>
    <message>
        <source>運賃データ (*.hy3)</source>
        <translation>Fare data (*.hy3)</translation>
    </message>
    <message>
        <source>名前を付けて保存 - </source>
        <translation>Save as - </translation>
    </message>
    <message>
        <source>ファイル名（系統番号.hy3）:</source>
        <translation>File name (ROUTE_NUMBER.hy3):</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>GTFS-JPから読み込む...</source>
        <translation>Import from GTFS-JP...</translation>
    </message>
    <message>
        <source>放送データを作る...</source>
        <translation>Make announcements...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>盤面で表示(&amp;B)</source>
        <translation>Show on the &amp;board</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>消去	Delete</source>
        <translation>Clear	Delete</translation>
    </message>
    <message>
        <source>停留所名の検索(&amp;F)...</source>
        <translation>&amp;Find a stop name...</translation>
    </message>
    <message>
        <source>停留所(&amp;S)</source>
        <translation>&amp;Stops</translation>
    </message>
    <message>
        <source>挿入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>挿入して整理券番号を振り直す</source>
        <translation>Insert and renumber the tickets</translation>
    </message>
    <message>
        <source>新しい停留所に続きの整理券番号を付け、その先の整理券番号と運賃の列を1つずつ後ろへずらします</source>
        <translation>Gives the new stops the next ticket numbers and moves the later ticket numbers and fare columns back by one</translation>
    </message>
    <message>
        <source>末尾に追加</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>複製</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>運賃を規則で埋める...</source>
        <translation>Fill fares by a rule...</translation>
    </message>
    <message>
        <source>停留所</source>
        <translation>Stops</translation>
    </message>
    <message>
        <source>停留所名を検索 (Ctrl+F)</source>
        <translation>Find a stop name (Ctrl+F)</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>停留所 %1 / %2&#x3000;運賃の列 %3</source>
        <translation>Stop %1 / %2   fare columns %3</translation>
    </message>
    <message>
        <source>%1 行目「%2」</source>
        <translation>Row %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>：停留所名</source>
        <translation>: stop name</translation>
    </message>
    <message>
        <source>：整理券番号</source>
        <translation>: ticket number</translation>
    </message>
    <message>
        <source>：データ列 %1（整理券 %1 の運賃）</source>
        <translation>: data column %1 (fare of ticket %1)</translation>
    </message>
    <message>
        <source>：データ列 %1</source>
        <translation>: data column %1</translation>
    </message>
    <message>
        <source>すべてのファイル (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>路線データを開く</source>
        <translation>Open route data</translation>
    </message>
    <message>
        <source>停留所がない</source>
        <translation>without stops</translation>
    </message>
    <message>
        <source>停留所が1つだけの</source>
        <translation>with only one stop</translation>
    </message>
    <message>
        <source>%1路線は、盤面で運行を始められません（停留所が2つ以上必要です）。
このまま保存しますか？</source>
        <translation>A route %1 cannot start running on the board (it needs two stops or more).
Save it anyway?</translation>
    </message>
    <message>
        <source>「%1」に保存しました。</source>
        <translation>Saved to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」の変更は保存されていません。
保存しますか？</source>
        <translation>The changes to &quot;%1&quot; are not saved.
Save them?</translation>
    </message>
    <message>
        <source>「%1」を含む停留所名は見つかりません。</source>
        <translation>No stop name contains &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>整理券番号がまだありません。先に各停留所の整理券番号を入力してください。</source>
        <translation>There are no ticket numbers yet. Enter the ticket number of each stop first.</translation>
    </message>
    <message>
        <source>GTFS-JPから読み込む</source>
        <translation>Import from GTFS-JP</translation>
    </message>
    <message>
        <source>：到着時刻</source>
        <translation>: arrival time</translation>
    </message>
    <message>
        <source>：出発時刻</source>
        <translation>: departure time</translation>
    </message>
    <message>
        <source>%1 行目「%2」の%3 %4 が、その前の時刻より早くなっています。時刻を直してから保存してください（何も保存していません）。</source>
        <translation>The %3 %4 in row %1 &quot;%2&quot; is earlier than the time before it. Correct the times, then save (nothing was saved).</translation>
    </message>
    <message>
        <source>到着時刻</source>
        <translation>arrival time</translation>
    </message>
    <message>
        <source>出発時刻</source>
        <translation>departure time</translation>
    </message>
    <message>
        <source>読めなかった時刻ファイル「%1」を「%1.bak」として残せないため、時刻を保存していません。運賃データは保存しました。</source>
        <translation>The times file &quot;%1&quot;, which could not be read, cannot be kept as &quot;%1.bak&quot;, so the times were not saved. The fare data was saved.</translation>
    </message>
    <message>
        <source>運賃データは保存しました。</source>
        <translation>The fare data was saved.</translation>
    </message>
    <message>
        <source>元の時刻ファイルを「%1.bak」として残しました。</source>
        <translation>The original times file was kept as &quot;%1.bak&quot;.</translation>
    </message>
</context>
<context>
    <name>yorne::editor::RouteFile</name>
    <message>
        <source>停留所名</source>
        <translation>Stop name</translation>
    </message>
    <message>
        <source>整理券番号</source>
        <translation>Ticket number</translation>
    </message>
    <message>
        <source>データ列 %1</source>
        <translation>Data column %1</translation>
    </message>
    <message>
        <source>%1 行目：</source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>-32768～32767 の整数にしてください。</source>
        <translation>Make it a whole number from -32768 to 32767.</translation>
    </message>
    <message>
        <source>UTF-8 として読めない文字があります。</source>
        <translation>Some characters are not valid UTF-8.</translation>
    </message>
    <message>
        <source>
シフトJISで保存されたファイルのようです。表計算ソフトで「CSV UTF-8（コンマ区切り）」の形式を選んで保存し直してください。</source>
        <translation>
The file seems to be saved in Shift_JIS. Save it again from the spreadsheet as &quot;CSV UTF-8 (comma delimited)&quot;.</translation>
    </message>
    <message>
        <source>引用符（&quot;）で始まる欄が閉じていません。</source>
        <translation>A field starting with a quote (&quot;) is not closed.</translation>
    </message>
    <message>
        <source>閉じる引用符（&quot;）の後に文字があります。</source>
        <translation>Text follows a closing quote (&quot;).</translation>
    </message>
    <message>
        <source>停留所名と整理券番号の 2 つの欄が必要です。</source>
        <translation>Two fields are needed: the stop name and the ticket number.</translation>
    </message>
    <message>
        <source>データ列が %1 あります。データ列は %2 までです。</source>
        <translation>There are %1 data columns. At most %2 are allowed.</translation>
    </message>
    <message>
        <source>停留所の数が 1 系統の上限 %1 を超えています。</source>
        <translation>The number of stops is over the limit of a route, %1.</translation>
    </message>
    <message>
        <source>停留所名「%1」の「%2」（%3）はシフトJIS（コードページ932）で表せません。</source>
        <translation>&quot;%2&quot; (%3) in the stop name &quot;%1&quot; cannot be represented in Shift_JIS (code page 932).</translation>
    </message>
    <message>
        <source>停留所名が長すぎます（シフトJISで 65535 バイトまで）。</source>
        <translation>The stop name is too long (at most 65535 bytes in Shift_JIS).</translation>
    </message>
    <message>
        <source>%1の「%2」は数値ではありません。%3</source>
        <translation>&quot;%2&quot; in the %1 is not a number. %3</translation>
    </message>
    <message>
        <source>%1の %2 は範囲外です。%3</source>
        <translation>%2 in the %1 is out of range. %3</translation>
    </message>
    <message>
        <source>「%1」を開けません。
%2</source>
        <translation>Cannot open &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>The file is not found.</translation>
    </message>
    <message>
        <source>循環するシンボリックリンクで、ファイルにたどり着けません。</source>
        <translation>A loop of symbolic links never reaches a file.</translation>
    </message>
    <message>
        <source>ファイルではなく%1です。</source>
        <translation>It is not a file but %1.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 バイト）。運賃データの CSV は、%2 停留所すべてが最も長い停留所名でも %3 バイトまでです。</source>
        <translation>The file is too large (%1 bytes). A CSV of fare data is at most %3 bytes, even with %2 stops all of the longest name.</translation>
    </message>
    <message>
        <source>停留所の数 %1 が、1 系統の上限 %2 を超えています。</source>
        <translation>The number of stops, %1, is over the limit of a route, %2.</translation>
    </message>
    <message>
        <source>停留所の数が負（%1）です。</source>
        <translation>The number of stops is negative (%1).</translation>
    </message>
    <message>
        <source>ファイルが %1 件目の停留所の途中で終わっています。</source>
        <translation>The file ends inside stop %1.</translation>
    </message>
    <message>
        <source>%1 行目の停留所名にシフトJISとして読めないバイトがあり、「�」に置き換えました。</source>
        <translation>The stop name in row %1 has bytes that are not valid Shift_JIS; they were replaced by &quot;�&quot;.</translation>
    </message>
    <message>
        <source>%1 行目の停留所名には同じ文字の別のコードが使われています。保存すると標準のコードで書き直されます。</source>
        <translation>The stop name in row %1 uses another code for the same character. Saving writes the standard code.</translation>
    </message>
    <message>
        <source>最後の停留所の後に %1 バイトの余分なデータがあります。保存すると取り除かれます。</source>
        <translation>There are %1 extra bytes after the last stop. Saving removes them.</translation>
    </message>
    <message>
        <source>「%1」に保存できません。
停留所名か停留所の数が運賃データファイルに書けません（%2）。</source>
        <translation>Cannot save to &quot;%1&quot;.
A stop name or the number of stops cannot be written to a fare data file (%2).</translation>
    </message>
    <message>
        <source>ファイルではなく%1があるため、書き込みませんでした。</source>
        <translation>There is %1 there, not a file, so nothing was written.</translation>
    </message>
    <message>
        <source>循環するシンボリックリンクのため、リンク先をたどれません。</source>
        <translation>The link cannot be followed: it is a loop of symbolic links.</translation>
    </message>
    <message>
        <source>リンク先をたどれません（%1）。</source>
        <translation>The link cannot be followed (%1).</translation>
    </message>
    <message>
        <source>同じフォルダーに一時ファイルを作れません（%1）。</source>
        <translation>Cannot make a temporary file in the same folder (%1).</translation>
    </message>
    <message>
        <source>書き込めません（%1）。元のファイルはそのままです。</source>
        <translation>Cannot write (%1). The original file is unchanged.</translation>
    </message>
    <message>
        <source>置き換えられません（%1）。元のファイルはそのままです。</source>
        <translation>Cannot replace it (%1). The original file is unchanged.</translation>
    </message>
    <message>
        <source>「%1」に保存できません。
%2</source>
        <translation>Cannot save to &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>時刻の列は空で開きました。時刻を入れて保存すると、元の時刻ファイルは「%1.bak」として残ります。</source>
        <translation>The time columns were opened empty. When times are entered and saved, the original times file is kept as &quot;%1.bak&quot;.</translation>
    </message>
    <message>
        <source>時刻ファイル「%1」の停留所（%2 か所）が運賃データ（%3 か所）と合いません。上から順に読みました。保存すると運賃データの停留所に合わせて書き直します。</source>
        <translation>The stops of the times file &quot;%1&quot; (%2) do not match the fare data (%3). They were read in order from the top. Saving rewrites the times to match the stops of the fare data.</translation>
    </message>
</context>
<context>
    <name>yorne::editor::RouteModel</name>
    <message>
        <source>1 系統の停留所は %1 までです。</source>
        <translation>A route has at most %1 stops.</translation>
    </message>
    <message>
        <source>停留所名（シフトJISで表せる文字）</source>
        <translation>Stop name (characters Shift_JIS can represent)</translation>
    </message>
    <message>
        <source>この停留所で取る整理券の番号
</source>
        <translation>The number of the ticket taken at this stop
</translation>
    </message>
    <message>
        <source>整理券 %1 の人がここで払う運賃（データ列 %1）
</source>
        <translation>The fare a holder of ticket %1 pays here (data column %1)
</translation>
    </message>
    <message>
        <source>データ列 %1
</source>
        <translation>Data column %1
</translation>
    </message>
    <message>
        <source>停留所 %1（区間 %1）</source>
        <translation>Stop %1 (section %1)</translation>
    </message>
    <message>
        <source>停留所名</source>
        <translation>Stop name</translation>
    </message>
    <message>
        <source>整理券
番号</source>
        <translation>Ticket
number</translation>
    </message>
    <message>
        <source>%1
券%1運賃</source>
        <translation>%1
Fare %1</translation>
    </message>
    <message>
        <source>%1
列</source>
        <translation>%1
Column</translation>
    </message>
    <message>
        <source>整理券 %1 の運賃</source>
        <translation>the fare of ticket %1</translation>
    </message>
    <message>
        <source>情報用数字・送り時のサウンドに使える列</source>
        <translation>a column for information numbers or the sound at each stop</translation>
    </message>
    <message>
        <source>データ列 %1：%2
設定画面で列を選ぶときの番号は %1 です。</source>
        <translation>Data column %1: %2
In the settings, this column is chosen as number %1.</translation>
    </message>
    <message>
        <source>セルの編集</source>
        <translation>Edit cell</translation>
    </message>
    <message>
        <source>停留所の挿入</source>
        <translation>Insert stops</translation>
    </message>
    <message>
        <source>整理券番号が %1 を越えるため、番号を振り直して挿入できません。</source>
        <translation>The ticket numbers would go beyond %1, so the stops cannot be inserted with renumbering.</translation>
    </message>
    <message>
        <source>データ列 %1 に運賃以外の値があるため、運賃の列をずらせません。何も変えていません。</source>
        <translation>Data column %1 holds values other than fares, so the fare columns cannot be moved. Nothing was changed.</translation>
    </message>
    <message>
        <source>停留所の挿入（整理券番号の振り直し）</source>
        <translation>Insert stops (renumbering the tickets)</translation>
    </message>
    <message>
        <source>停留所の削除</source>
        <translation>Delete stops</translation>
    </message>
    <message>
        <source>停留所の複製</source>
        <translation>Duplicate stops</translation>
    </message>
    <message>
        <source>停留所を上へ</source>
        <translation>Move stops up</translation>
    </message>
    <message>
        <source>停留所を下へ</source>
        <translation>Move stops down</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>貼り付ける範囲（%1 列）が表の右端（データ列 %2）を越えます。何も変えていません。</source>
        <translation>The pasted range (%1 columns) goes beyond the right edge of the table (data column %2). Nothing was changed.</translation>
    </message>
    <message>
        <source>貼り付ける範囲（%1 行）が停留所の上限 %2 を越えます。何も変えていません。</source>
        <translation>The pasted range (%1 rows) goes beyond the limit of %2 stops. Nothing was changed.</translation>
    </message>
    <message>
        <source>%1 行目 %2 のセル：%3 何も変えていません。</source>
        <translation>The cell in row %1, %2: %3 Nothing was changed.</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>停留所の追加</source>
        <translation>Append stop</translation>
    </message>
    <message>
        <source>運賃を規則で埋める</source>
        <translation>Fill fares by a rule</translation>
    </message>
    <message>
        <source>この停留所に着く時刻（自動運行のデータ送り）</source>
        <translation>The time the bus arrives at this stop (the automatic run steps the board to it)</translation>
    </message>
    <message>
        <source>この停留所を出る時刻（このあと次の停留所の放送）</source>
        <translation>The time the bus leaves this stop (the next-stop announcement follows)</translation>
    </message>
    <message>
        <source>H:MM:SS（例：8:05:00、深夜 0 時を過ぎたら 24:10:00）。空欄は時刻なし。
時刻は前の時刻より早くできません。運賃データの隣の時刻ファイルに保存されます。</source>
        <translation>H:MM:SS (for example 8:05:00; after midnight, 24:10:00). Empty means no time.
A time cannot be earlier than the time before it. The times are saved in the times file beside the fare data.</translation>
    </message>
    <message>
        <source>到着
時刻</source>
        <translation>Arrival
time</translation>
    </message>
    <message>
        <source>出発
時刻</source>
        <translation>Departure
time</translation>
    </message>
    <message>
        <source>便がこの停留所に着く時刻（H:MM:SS）</source>
        <translation>The time the trip arrives at this stop (H:MM:SS)</translation>
    </message>
    <message>
        <source>便がこの停留所を出る時刻（H:MM:SS）</source>
        <translation>The time the trip leaves this stop (H:MM:SS)</translation>
    </message>
</context>
</TS>
