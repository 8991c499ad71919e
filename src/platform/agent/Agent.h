#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class QSvgRenderer;

// The assistant characters that announce work waiting for the nurse: our own drawings in a frameless window that
// stays above the station's windows.
namespace agent {

class Character;
class Voice;

// The main window's agent control: holds the loaded characters by name and reports a double-click on one.
class AgentControl : public QObject {
    Q_OBJECT
public:
    explicit AgentControl(QObject* parent = nullptr);
    ~AgentControl() override;

    // Loads the character `name` ("merlin", "genie") from the drawing at `path`; a missing or unreadable file is
    // logged and answers false, and the run goes on. Loading a loaded name replaces it.
    bool Load(const QString& name, const QString& path);
    void Unload(const QString& name);
    // Lets every loaded character go: the run's end leaves none on the screen.
    void UnloadAll();
    // Null when not loaded; names without regard to case.
    Character* Characters(const QString& name) const;

    // Spoken words where a speech engine is present (on by default); tests keep it off.
    static void SetSpeechEnabled(bool enabled);
    static bool SpeechEnabled();

Q_SIGNALS:
    // A double-click on a shown character, with the character's name as loaded.
    void DblClick(const QString& characterName);

protected:
    // Follows the windows of the program: a character steps aside from what appears, moves or grows under it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Character;
    // A character given the activation all the same (a window system that activates every window it shows) hands it
    // at once to the window the nurse was working in.
    void GiveBackActivation();
    // The windows of the station the nurse worked in, the latest last: the one to give the keyboard back to is the
    // latest still on the screen.
    QList<QPointer<QWidget>> workedIn_;
    // Where `c` (with `small`, its small figure alone) stands clear of everything in `clear`, inside the station's
    // window: looked for from the lower right corner leftwards and upwards. None when the station leaves no room.
    std::optional<QPoint> ClearPlaceFor(const Character& c, bool small, const QList<QRect>& clear) const;
    // Where the small figure of `c` hides the least of `clear`, inside the station's window: where it leaves no room.
    QPoint LeastCoveredPlaceFor(const Character& c, const QList<QRect>& clear) const;
    // What `c` must not stand over, as the nurse sees it: every button, tab, drop-down list, date box and scroll bar,
    // what she reads (a list's rows, a text box, a caption, a report's page) and the other characters.
    QList<QRect> KeepClearOf(const Character& c) const;
    // Where the characters may stand: the station's main window on the screen (the screen's work area without one).
    QRect StandingArea() const;
    bool StandsInTheWay(const Character& c, const QList<QRect>& clear) const;
    // Moves the characters that now stand over what the nurse works with (a window opened, moved or drawn anew under
    // them) to a clear place, or where they cover the least of it while there is none.
    void StepAsideWhereNeeded();
    QTimer stepAside_;
    Voice* Speech(); // null without an engine
    // Before the characters, so that it outlives them: a character going away stops its words.
    std::unique_ptr<Voice> speech_;
    bool speechTried_ = false;
    std::map<QString, std::unique_ptr<Character>> characters_;
};

// One loaded character. Play and Speak are queued and carried out in order, as the station asks for them
// ("show, play announce, speak, speak"); Stop drops the queue.
class Character : public QWidget {
public:
    Character(AgentControl& control, const QString& name, std::unique_ptr<QSvgRenderer> drawing);
    ~Character() override;

    QString Name() const { return name_; }
    void Show();
    void Hide();
    // Ends the current animation and speech and drops every waiting request.
    void Stop();
    // "announce": the raised arm and a glow for about a second and a half. An unknown name is a short pause.
    void Play(const QString& animation);
    // A balloon beside the character for a few seconds, spoken aloud where an engine is present.
    void Speak(const QString& text);

    int LanguageID = 1033;

    // Whether the station wants it shown. It stays in sight while a modal window is open, clear of what that window
    // shows, and is never hidden for want of room: it has a notice to give.
    bool IsShown() const { return shown_; }
    QString Balloon() const { return balloon_; }
    QString Animation() const { return animation_; }
    // The animations and words asked for and not begun yet, in their order.
    QStringList Waiting() const;
    // Ends the current request at once, as its time running out does, and starts the next.
    void FinishCurrent();
    // What the character hides of the windows below, in its own coordinates: the figure, and the balloon it speaks
    // in, whether it speaks now or will.
    QList<QRect> Parts() const;
    // Whether it stands as the small figure, its words under the mouse: the station leaves no room for the whole.
    // Where there is no room even for that, the small figure stands where it hides the least of the nurse's work.
    bool Small() const { return small_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class AgentControl;
    // Stays while its place is clear; else moves to a clear place, where it takes none of the nurse's clicks and hides
    // nothing she reads; where the station leaves none, the small figure stands where it covers the least.
    void FindRoom();
    // The window takes the drawing's shape, so that without a compositor no black box stands around it.
    void UpdateMask();
    void Paint(QPainter& p);
    struct Request {
        bool speak = false;
        QString text; // the animation or the words
    };
    void StartNext();
    QRectF FigureRect() const;
    static QRectF FigureRect(bool small);
    static QSize SizeAs(bool small);
    QList<QRect> PartsAs(bool small) const;
    QRectF BalloonRect() const;
    void PaintBalloon(QPainter& p);

    AgentControl& control_;
    QString name_;
    std::unique_ptr<QSvgRenderer> drawing_;
    bool shown_ = false;
    bool placed_ = false;
    bool small_ = false;
    // What it had to keep clear of when the whole figure last found no room.
    std::optional<QList<QRect>> crowded_;
    // It stands where it covers the least, no clear place being left for even the small figure.
    bool squeezed_ = false;
    bool busy_ = false;
    std::deque<Request> queue_;
    QString animation_;
    QString balloon_;
    QTimer requestEnd_;
    QTimer frame_;
    QElapsedTimer animationClock_;
    QPoint dragFrom_;
};

// A file beside the program.
QString ProgramFile(const QString& fileName);

} // namespace agent
