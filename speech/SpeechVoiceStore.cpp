#include "speech/SpeechVoiceStore.h"

#include "companion/ConfigStore.h"

#include <QMap>
#include <cctype>
#include <optional>

namespace yorne {

namespace {

// A backup copies the user's whole file, whatever its size, up to this.
constexpr qint64 kMaxBackupBytes = 64 * 1024 * 1024;

using FileRead = ConfigStore::Read;

// The INI text as Qt's settings read and write it: sections of "key=value"
// lines, ';' and '#' starting a comment, keys before any section in
// "General". Written back with the sections and their keys in sorted order
// and a blank line between sections, as Qt writes them; values not ours
// are kept as they were written.
class IniText {
public:
    // Nothing when a line is neither a section, a key, a comment nor blank.
    static std::optional<IniText> parse(const QByteArray& bytes)
    {
        IniText ini;
        QString section = QStringLiteral("General");
        for (QByteArray line : bytes.split('\n')) {
            line = line.trimmed(); // a CR before the LF included
            if (line.isEmpty() || line.front() == ';' || line.front() == '#') continue;
            if (line.front() == '[') {
                const qsizetype close = line.indexOf(']');
                if (close < 0) return std::nullopt;
                section = QString::fromUtf8(line.sliced(1, close - 1));
                continue;
            }
            const qsizetype equals = line.indexOf('=');
            if (equals < 0) return std::nullopt;
            const QString key = QString::fromUtf8(line.first(equals).trimmed());
            if (key.isEmpty()) continue;
            ini.sections_[section][key] = line.sliced(equals + 1).trimmed();
        }
        return ini;
    }

    // The value of "section/key"; nothing when the text lacks it.
    std::optional<QString> value(const QString& section, const QString& key) const
    {
        const auto s = sections_.find(section);
        if (s == sections_.end()) return std::nullopt;
        const auto k = s->find(key);
        if (k == s->end()) return std::nullopt;
        return unescaped(*k);
    }
    std::optional<int> number(const QString& section, const QString& key) const
    {
        const std::optional<QString> text = value(section, key);
        if (!text) return std::nullopt;
        return text->toInt(); // as Qt reads it: 0 for what is not a number
    }

    void set(const QString& section, const QString& key, const QString& text)
    {
        sections_[section][key] = escaped(text);
    }
    void remove(const QString& section, const QString& key)
    {
        const auto s = sections_.find(section);
        if (s != sections_.end()) s->remove(key);
    }
    void set(const QString& section, const QString& key, int n)
    {
        sections_[section][key] = QByteArray::number(n);
    }

    QByteArray text() const
    {
        QByteArray out;
        for (auto s = sections_.begin(); s != sections_.end(); ++s) {
            if (!out.isEmpty()) out += '\n';
            out += '[' + s.key().toUtf8() + "]\n";
            for (auto k = s->begin(); k != s->end(); ++k)
                out += k.key().toUtf8() + '=' + k.value() + '\n';
        }
        return out;
    }

private:
    static QString unescaped(const QByteArray& raw)
    {
        QByteArray out;
        bool quoted = false;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                return {}; // a list, which is no text of ours
            } else if (c == '\\' && i + 1 < raw.size()) {
                const char e = raw[++i];
                switch (e) {
                case 'a':
                    out += '\a';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'v':
                    out += '\v';
                    break;
                case '0':
                    out += '\0';
                    break;
                case 'x': {
                    qsizetype end = i + 1;
                    while (end < raw.size() && end < i + 3 &&
                           std::isxdigit(static_cast<unsigned char>(raw[end])))
                        ++end;
                    out += static_cast<char>(raw.mid(i + 1, end - i - 1).toInt(nullptr, 16));
                    i = end - 1;
                    break;
                }
                default:
                    out += e;
                    break;
                }
            } else {
                out += c;
            }
        }
        return QString::fromUtf8(out);
    }

    static QByteArray escaped(const QString& text)
    {
        static const char hex[] = "0123456789ABCDEF";
        QByteArray out;
        bool needsQuotes = false;
        for (QChar qc : text) {
            const char16_t c = qc.unicode();
            if (c == ';' || c == ',' || c == '=') needsQuotes = true;
            switch (c) {
            case '\a':
                out += "\\a";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\v':
                out += "\\v";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                if (c <= 0x1F) {
                    out += "\\x";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += QString(qc).toUtf8();
                }
            }
        }
        if (needsQuotes || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' ')))
            out = '"' + out + '"';
        return out;
    }

    QMap<QString, QMap<QString, QByteArray>> sections_;
};

const QString kVoice = QStringLiteral("voice");
const QString kDictionary = QStringLiteral("dictionary"); // MeCab's folder; absent: automatic

} // namespace

SpeechVoiceStore::SpeechVoiceStore(const QString& file) : file_(file.isEmpty() ? defaultFile() : file) {}

QString SpeechVoiceStore::defaultFile()
{
    return ConfigStore::filePath(QStringLiteral("speech.ini"));
}

SpeechVoiceSettings SpeechVoiceStore::load()
{
    SpeechVoiceSettings s;
    const FileRead read = ConfigStore::read(file_, kMaxFileBytes);
    if (read.status != FileRead::Status::Read) return s;
    const std::optional<IniText> ini = IniText::parse(read.bytes);
    if (!ini) return s;
    s.voice = ini->value(kVoice, QStringLiteral("name")).value_or(s.voice);
    s.rate = ini->number(kVoice, QStringLiteral("rate")).value_or(s.rate);
    s.pitch = ini->number(kVoice, QStringLiteral("pitch")).value_or(s.pitch);
    s.volume = ini->number(kVoice, QStringLiteral("volume")).value_or(s.volume);
    s.pauses.commaMs = ini->number(kVoice, QStringLiteral("commaPause")).value_or(s.pauses.commaMs);
    s.pauses.sentenceMs = ini->number(kVoice, QStringLiteral("sentencePause")).value_or(s.pauses.sentenceMs);
    s.pauses.lineMs = ini->number(kVoice, QStringLiteral("linePause")).value_or(s.pauses.lineMs);
    s.dictionary = ini->value(kVoice, kDictionary).value_or(QString());
    return s;
}

bool SpeechVoiceStore::save(const SpeechVoiceSettings& settings)
{
    // The file as it is now: its other sections and keys stay.
    using Status = FileRead::Status;
    const FileRead read = ConfigStore::read(file_, kMaxFileBytes);
    std::optional<IniText> ini;
    switch (read.status) {
    case Status::Missing:
        ini = IniText();
        break;
    case Status::Read:
        ini = IniText::parse(read.bytes);
        break;
    case Status::TooLong:
        break;
    case Status::NotRegular: // never replaced by a file of ours
    case Status::Failed:     // what cannot be read cannot be kept
        return false;
    }
    if (!ini) {
        // The user's file, which we cannot read, is kept beside whole.
        const FileRead whole =
            read.status == Status::TooLong ? ConfigStore::read(file_, kMaxBackupBytes) : read;
        if (whole.status != Status::Read) return false;
        if (!ConfigStore::write(file_ + QStringLiteral(".bak"), whole.bytes).ok()) return false;
        ini = IniText();
    }
    ini->set(kVoice, QStringLiteral("name"), settings.voice);
    ini->set(kVoice, QStringLiteral("rate"), settings.rate);
    ini->set(kVoice, QStringLiteral("pitch"), settings.pitch);
    ini->set(kVoice, QStringLiteral("volume"), settings.volume);
    ini->set(kVoice, QStringLiteral("commaPause"), settings.pauses.commaMs);
    ini->set(kVoice, QStringLiteral("sentencePause"), settings.pauses.sentenceMs);
    ini->set(kVoice, QStringLiteral("linePause"), settings.pauses.lineMs);
    // The automatic choice is the absence of the key, as in a file of an
    // earlier version.
    if (settings.dictionary.isEmpty())
        ini->remove(kVoice, kDictionary);
    else
        ini->set(kVoice, kDictionary, settings.dictionary);
    return ConfigStore::write(file_, ini->text()).ok();
}

} // namespace yorne
