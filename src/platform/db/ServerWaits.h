#pragma once
// How long the station waits for a hospital's server: the answer to a new link's login, and to each statement.
#include <functional>

namespace db {

// A gesture's tries of a new link, their waits and their logins' time-outs, all within about three seconds: a server
// that takes the link and never answers its login is given up on as soon as one that refuses it.
constexpr int kLinkRoundMs = 3000;

// The login time-out, in whole seconds, a new link is opened with: what is left of the round while a gesture tries
// new links, the whole round for the first link of a run.
int LoginTimeout();

// Holds LoginTimeout() at `seconds` for the links opened while it lives.
class LoginTimeoutScope {
public:
    explicit LoginTimeoutScope(int seconds);
    ~LoginTimeoutScope();
    LoginTimeoutScope(const LoginTimeoutScope&) = delete;
    LoginTimeoutScope& operator=(const LoginTimeoutScope&) = delete;

private:
    int previous_;
};

// The login time-out the driver is given for a new link, from the one the layer asks for: tests count what is asked
// and give the driver the shortest, so that a hanging login costs them a second rather than the round.
int LoginTimeoutGiven();
void SetLoginTimeoutHook(std::function<int(int seconds)> give);

// How the command time-out of a statement on a server is waited for, on the layer's own watch over the link: called
// with the time-out and whether the statement has been answered (or ended) meanwhile; gives true when the time ran
// out first, and the link is then given up at once. Tests end the wait when the stand-in server holds the statement
// unanswered, rather than letting the seconds pass; none waits the seconds.
using CommandTimeoutWait = std::function<bool(int seconds, const std::function<bool()>& answered)>;
void SetCommandTimeoutWait(CommandTimeoutWait wait);

} // namespace db
