/*
 * Turns RTF text into HTML or plain text. Both conversions ask IsRtf first; other text is only
 * escaped and wrapped for HTML, or returned as it is. For RTF, a Reader walks the text once, keeps
 * the state of the open groups on a stack, gathers characters of one format into a run and hands
 * runs and breaks to a sink, which builds the result. The HTML sink looks colours up in the
 * reader's own table, so it must be given that table before the reader runs.
 */
#include "platform/text/Rtf.h"

#include <QColor>
#include <QList>

namespace text {

namespace {

// The look of a run of text, compared as a whole to tell where one run ends and the next begins.
struct Format {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0; // index into the colour table; 0 is the automatic colour
    bool operator==(const Format&) const = default;
};

// What an opening brace saves and its closing brace restores. Whatever a group sets, its skipping
// included, therefore ends with the group.
struct GroupState {
    Format format;
    bool skip = false;      // a destination whose text is not the document's (font table, pictures, ...)
    bool colourTable = false;
    int unicodeSkip = 1;    // characters that stand in for a \u character in readers without Unicode
};

// Windows-1252 where it differs from Latin-1: the quotes, dashes and ellipsis editors write as \'hh.
constexpr char16_t kCp1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the table, the others are the same in Latin-1: 0x93 is entry 19,
// the opening double quote U+201C, while 0xE9 stays U+00E9.
QChar FromCodePage(int byte) {
    if (byte >= 0x80 && byte < 0xA0) return QChar(kCp1252[byte - 0x80]);
    return QChar(byte);
}

// Compares the whole word, case included. A word found here makes the reader drop the rest of its
// group.
bool IsSkippedDestination(QStringView word) {
    static const char* const kSkipped[] = {
        "fonttbl",  "stylesheet", "info",       "pict",          "header",      "headerl",   "headerr",
        "headerf",  "footer",     "footerl",    "footerr",       "footerf",     "listtable", "listoverridetable",
        "rsidtbl",  "generator",  "xmlnstbl",   "themedata",     "colorschememapping", "latentstyles",
        "datastore", "object",    "filetbl",    "revtbl",        "fldinst",     "footnote",  "bkmkstart",
        "bkmkend",  "nonshppict", "mmathPr",    "pgdsctbl",      "wgrffmtfilter"};
    for (const char* w : kSkipped)
        if (word == QLatin1String(w)) return true;
    return false;
}

// Walks an RTF document and hands its text runs and breaks to the sink.
class Reader {
public:
    // Receives the document in reading order. A run is never empty and has one format; the text
    // before a break arrives before the break.
    struct Sink {
        virtual ~Sink() = default;
        virtual void Text(const QString& text, const Format& format) = 0;
        virtual void Break() = 0;
    };

    // Keeps references to the text and the sink, so both must outlive the reader.
    Reader(const QString& rtf, Sink& sink) : s_(rtf), sink_(sink) {}

    QList<QColor> colours; // the colour table in order; an entry without colour is the automatic one

    // Braces save and restore the state, a backslash starts a control symbol or word, and
    // everything else is text, a colour separator or skipped. Each change of state flushes the run
    // first, so that text already gathered keeps the format it was read with.
    void Run() {
        QList<GroupState> stack;
        GroupState state;
        bool ignorableNext = false;
        int pendingSkip = 0; // fallback characters still to drop after a \u
        qsizetype i = 0;
        const qsizetype n = s_.size();
        while (i < n) {
            const QChar c = s_[i];
            if (c == u'{') {
                flush(state);
                stack.push_back(state);
                ++i;
                continue;
            }
            if (c == u'}') {
                flush(state);
                // A last colour without its semicolon is still kept.
                if (state.colourTable && hasColour_) endColour();
                // The first brace pushed a state too, so the stack is empty only at a closing
                // brace without an opening one; reading stops there.
                if (stack.isEmpty()) break; // the document's own closing brace
                state = stack.takeLast();
                ++i;
                continue;
            }
            // Line breaks in the source only lay out the file; the document's own breaks are
            // control words.
            if (c == u'\r' || c == u'\n') {
                ++i;
                continue;
            }
            if (c != u'\\') {
                if (pendingSkip > 0) {
                    // This character is a fallback for the Unicode character just read and would
                    // show it twice.
                    --pendingSkip;
                } else if (state.colourTable) {
                    // The colour table is asked before `skip`, which is set for it as well: its
                    // semicolons count, its other characters do not.
                    if (c == u';') endColour();
                } else if (!state.skip) {
                    run_ += c;
                }
                ++i;
                continue;
            }
            // A control symbol or a control word.
            ++i;
            if (i >= n) break;
            const QChar d = s_[i];
            if (!d.isLetter()) {
                ++i;
                if (d == u'\'') {
                    const int byte = s_.mid(i, 2).toInt(nullptr, 16);
                    // This may step past the end in a cut-off text; the loop's condition then ends
                    // the reading.
                    i += 2;
                    if (pendingSkip > 0) --pendingSkip;
                    else if (!state.skip && !state.colourTable) run_ += FromCodePage(byte);
                } else if (d == u'*') {
                    // Marks the next control word's destination as one that readers may ignore;
                    // this reader skips its group whatever the word is.
                    ignorableNext = true;
                } else if (d == u'\\' || d == u'{' || d == u'}') {
                    if (pendingSkip > 0) --pendingSkip;
                    else if (!state.skip) run_ += d;
                } else if (d == u'~') {
                    if (!state.skip) run_ += QChar(0x00A0);
                } else if (d == u'_') {
                    if (!state.skip) run_ += u'-';
                } else if (d == u'\r' || d == u'\n') {
                    if (!state.skip) lineBreak(state);
                }
                // Other control symbols, such as the optional hyphen, leave no text.
                continue;
            }
            const qsizetype wordStart = i;
            while (i < n && s_[i].isLetter()) ++i;
            const QStringView word = QStringView(s_).mid(wordStart, i - wordStart);
            bool hasParam = false;
            int param = 0;
            const qsizetype numStart = i;
            // A number may follow directly, with a sign: \b0 is the word b with 0, and \b alone
            // has no number, which control() tells apart.
            if (i < n && (s_[i] == u'-' || s_[i].isDigit())) {
                ++i;
                while (i < n && s_[i].isDigit()) ++i;
                param = QStringView(s_).mid(numStart, i - numStart).toInt();
                hasParam = true;
            }
            // Only one blank is taken; a second one is text.
            if (i < n && s_[i] == u' ') ++i; // the delimiter belongs to the word
            if (ignorableNext) {
                ignorableNext = false;
                flush(state);
                // Set on the current group only, so the closing brace brings back the outer state
                // and its text.
                state.skip = true;
                continue;
            }
            if (IsSkippedDestination(word)) {
                flush(state);
                state.skip = true;
                continue;
            }
            control(word, hasParam, param, state, pendingSkip);
        }
        flush(state);
    }

private:
    // Must run before the format changes, because the run carries no format of its own.
    void flush(const GroupState& state) {
        if (!run_.isEmpty()) sink_.Text(run_, state.format);
        run_.clear();
    }
    void lineBreak(const GroupState& state) {
        flush(state);
        sink_.Break();
    }
    // Closes one entry of the table, coloured or not, to keep the indexes right: in
    // {\colortbl;\red255\green0\blue0;} the first semicolon makes entry 0 without a colour, the
    // second makes red entry 1, which \cf1 picks.
    void endColour() {
        colours.push_back(hasColour_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        hasColour_ = false;
    }
    void setFormat(GroupState& state, const Format& f) {
        // A repeated command changes nothing and does not split the run.
        if (state.format == f) return;
        flush(state);
        state.format = f;
    }

    // The order of the branches is a rule: the colour table takes its own words first, a skipped
    // group then ignores everything, and only what remains acts on the document. Unknown words are
    // ignored.
    void control(QStringView word, bool hasParam, int param, GroupState& state, int& pendingSkip) {
        const auto is = [&](const char* w) { return word == QLatin1String(w); };
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || param != 0;
        Format f = state.format;
        if (is("colortbl")) {
            flush(state);
            state.colourTable = true;
            state.skip = true;
        } else if (state.colourTable) {
            if (is("red")) red_ = param, hasColour_ = true;
            else if (is("green")) green_ = param, hasColour_ = true;
            else if (is("blue")) blue_ = param, hasColour_ = true;
        } else if (state.skip) {
            return;
        } else if (is("par") || is("line") || is("sect") || is("page")) {
            lineBreak(state);
        } else if (is("tab")) {
            run_ += u'\t';
        } else if (is("b")) {
            f.bold = on;
            setFormat(state, f);
        } else if (is("i")) {
            f.italic = on;
            setFormat(state, f);
        } else if (is("ul")) {
            f.underline = on;
            setFormat(state, f);
        } else if (is("ulnone")) {
            f.underline = false;
            setFormat(state, f);
        } else if (is("cf")) {
            // Kept as read, even beyond the table; the HTML sink checks the index when it uses it.
            f.colour = param;
            setFormat(state, f);
        } else if (is("plain")) {
            setFormat(state, Format{});
        } else if (is("uc")) {
            state.unicodeSkip = param;
        } else if (is("u")) {
            // RTF writes the code as a signed 16-bit number: -3913 stands for 61623, which is
            // U+F0B7.
            run_ += QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            pendingSkip = state.unicodeSkip;
        } else if (is("emdash")) {
            run_ += QChar(0x2014);
        } else if (is("endash")) {
            run_ += QChar(0x2013);
        } else if (is("bullet")) {
            run_ += QChar(0x2022);
        } else if (is("lquote")) {
            run_ += QChar(0x2018);
        } else if (is("rquote")) {
            run_ += QChar(0x2019);
        } else if (is("ldblquote")) {
            run_ += QChar(0x201C);
        } else if (is("rdblquote")) {
            run_ += QChar(0x201D);
        }
    }

    const QString& s_;
    Sink& sink_;
    QString run_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool hasColour_ = false;
};

// The tab becomes a character reference, put in after the escaping, which would otherwise escape
// its ampersand.
QString Escape(const QString& text) {
    QString out = text.toHtmlEscaped();
    out.replace(u'\t', QStringLiteral("&#9;"));
    return out;
}

struct HtmlSink : Reader::Sink {
    const QList<QColor>* colours = nullptr;
    QString html;
    void Text(const QString& text, const Format& f) override {
        QString style;
        if (f.bold) style += QStringLiteral("font-weight:bold;");
        if (f.italic) style += QStringLiteral("font-style:italic;");
        if (f.underline) style += QStringLiteral("text-decoration:underline;");
        // Index 0, an index outside the table and an entry without colour all leave the text in
        // the box's own colour.
        if (f.colour > 0 && f.colour < colours->size() && (*colours)[f.colour].isValid())
            style += QStringLiteral("color:%1;").arg((*colours)[f.colour].name());
        if (style.isEmpty()) html += Escape(text);
        else html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, Escape(text));
    }
    void Break() override { html += QStringLiteral("<br>"); }
};

struct PlainSink : Reader::Sink {
    QString text;
    void Text(const QString& t, const Format&) override { text += t; }
    void Break() override { text += u'\n'; }
};

// The pre-wrap style keeps runs of blanks and tabs, which HTML would otherwise fold into one
// blank.
QString Wrap(const QString& body) {
    return QStringLiteral("<html><body><div style=\"white-space:pre-wrap\">") + body +
           QStringLiteral("</div></body></html>");
}

} // namespace

bool IsRtf(const QString& text) {
    for (const QChar c : text) {
        // Empty text and text of blanks alone run through the loop and are not RTF.
        if (c.isSpace()) continue;
        return QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf"));
    }
    return false;
}

QString RtfToHtml(const QString& text) {
    if (!IsRtf(text)) {
        QString body = Escape(text);
        // The pair goes first; taken singly, its two characters would make two breaks.
        body.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        body.replace(u'\n', QStringLiteral("<br>"));
        body.replace(u'\r', QStringLiteral("<br>"));
        return Wrap(body);
    }
    HtmlSink sink;
    // The document's outer group is entered by the reader's first brace.
    Reader reader(text, sink);
    // The table is still empty here and fills while the reader runs; the sink sees it through the
    // pointer.
    sink.colours = &reader.colours;
    reader.Run();
    while (sink.html.endsWith(QLatin1String("<br>"))) sink.html.chop(4);
    return Wrap(sink.html);
}

QString RtfToPlainText(const QString& text) {
    if (!IsRtf(text)) return text;
    PlainSink sink;
    Reader reader(text, sink);
    // Each paragraph's end adds a line break, so those at the end of the text are cut off
    // afterwards.
    reader.Run();
    while (sink.text.endsWith(u'\n')) sink.text.chop(1);
    return sink.text;
}

} // namespace text
