// Every modal interaction of the program goes through one Prompter: message
// boxes, the one-line input box, the folder chooser, printing and handing a
// link target to the desktop. This interface and the request descriptions
// need only Qt Core, so window-free code can describe what to ask. The
// program installs the widget implementation (QtPrompter) in main(); tests
// install a scripted one (tests/support) that answers from a queue and
// records every request. With none installed a prompt throws
// NoPrompterInstalled instead of opening a real dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

class QTextDocument;

namespace quorvel {

enum class MessageKind { Warning, Error, Information, Confirmation };

// The buttons a box offers.
enum class MessageButtons { Ok, YesNo };

// A button, also the answer of a box.
enum class MessageButton { None, Ok, Yes, No };

// Description of one modal message box.
struct MessageBoxRequest {
    QString caption;
    QString text;
    MessageKind kind = MessageKind::Information;
    MessageButtons buttons = MessageButtons::Ok;
    // Unset: OK if the box has it, else Yes.
    std::optional<MessageButton> defaultButton;
    // Unset: OK for an OK box, No for a Yes/No box.
    std::optional<MessageButton> cancelButton;
    // 0: no time-out. Otherwise the box shows the seconds left and closes as
    // if its default button were pressed when they run out.
    int countdownSeconds = 0;

    MessageButton effectiveDefault() const;
    MessageButton effectiveCancel() const;
    bool operator==(const MessageBoxRequest&) const = default;
};

// Page range state of the print dialog; kept by the caller between uses so
// the dialog shows the range chosen last time.
struct PrintRange {
    int minPage = 1;
    int maxPage = 9999;
    int fromPage = 1;
    int toPage = 1;
    bool rangeChosen = false;  // set by the dialog: the user picked a range
};

// What to print. The real implementation shows a print dialog with a page
// range, then prints `document` (the chosen pages, else all of them) with
// the given margins, monochrome.
struct PrintRequest {
    QString title;                       // print job title
    const QTextDocument* document = nullptr;
    PrintRange* range = nullptr;         // in-out; may be null
    double marginMillimetres = 20.0;
};

// Result of handing a target to the desktop's default handler, as a result
// code: above 32 is success; 2 file not found, 3 path not found, 5 access
// denied, 31 no application associated; the negative codes below are the
// outcomes of the desktop's opener; others are passed through as they come.
struct OpenTargetResult {
    int code = 0;
    bool succeeded() const { return code > 32; }
};
constexpr int kOpenSucceeded = 42;
constexpr int kOpenFileNotFound = 2;
constexpr int kOpenPathNotFound = 3;
constexpr int kOpenAccessDenied = 5;
constexpr int kOpenNoAssociation = 31;
// The opener did not understand the target (xdg-open status 1).
constexpr int kOpenBadRequest = -101;
// No program is set up for this kind of file or address (status 3).
constexpr int kOpenNoHandler = -103;
// The program set up for it failed to open it (status 4).
constexpr int kOpenHandlerFailed = -104;
// The desktop's opener itself is missing.
constexpr int kOpenOpenerMissing = -127;

// What the folder chooser gave: a folder, a cancel, or a typed folder that
// could not be created (with the system's reason, so the caller can say why).
struct FolderChoice {
    enum class Status { Chosen, Cancelled, Failed };
    Status status = Status::Cancelled;
    QString folder;  // Chosen: without a trailing separator; Failed: the folder asked for
    QString error;   // Failed: why it could not be created

    static FolderChoice Chosen(QString folder) { return {Status::Chosen, std::move(folder), {}}; }
    static FolderChoice Cancelled() { return {}; }
    static FolderChoice Failed(QString folder, QString error)
    {
        return {Status::Failed, std::move(folder), std::move(error)};
    }
    bool operator==(const FolderChoice&) const = default;
};

// The input box's length limit for a maxLength argument: at most 255; zero
// or less (no limit asked for) gives 255 as well.
constexpr int kInputBoxMaxLengthLimit = 255;
int EffectiveInputMaxLength(int maxLength);

// A prompt was asked for while no prompter is installed.
class NoPrompterInstalled : public std::logic_error {
public:
    NoPrompterInstalled() : std::logic_error("No prompter is installed to show this prompt") {}
};

// Long work that runs in steps on the window's thread (building an index,
// a backup, a compact): the box with a Cancel button that appears once the
// work has taken more than half a second. The work calls keepGoing() between
// its steps, often; it lets the window redraw and answers false once the
// user pressed Cancel.
// What an input box offers for the text typed so far, best first.
using InputCompletions = std::function<QStringList(const QString& typed)>;

struct ProgressRequest {
    QString caption;
    QString text;
};

class ProgressBox {
public:
    virtual ~ProgressBox() = default;
    virtual bool keepGoing() = 0;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // The progress box for one piece of long work, closed when the returned
    // object is destroyed. The default shows nothing and never cancels.
    virtual std::unique_ptr<ProgressBox> startProgress(const ProgressRequest& request);

    // Shows a modal box and returns the button that closed it (the cancel
    // button when the box was closed by Escape or its close box, the default
    // button when the countdown ran out).
    virtual MessageButton showMessage(const MessageBoxRequest& box) = 0;

    // One-line prompt: true with `value` set to the text exactly as typed
    // when accepted; false with `value` unchanged otherwise. maxLength is
    // clamped to 255.
    virtual bool inputBox(const QString& caption, const QString& prompt,
                          QString& value, int maxLength) = 0;

    // The same box offering completions as the user types. The default
    // offers none.
    virtual bool inputBoxWithCompletions(const QString& caption, const QString& prompt, QString& value,
                                         int maxLength, const InputCompletions& complete);

    // Lets the user pick (or type and confirm, then create with its
    // parents) a folder, starting at `startFolder`. Reports the folder
    // without a trailing separator, a cancel, or a typed folder that could
    // not be created and why.
    virtual FolderChoice chooseFolder(const QString& caption, const QString& startFolder) = 0;

    // Shows the print dialog and prints. False when the user cancelled.
    virtual bool print(const PrintRequest& request) = 0;

    // Opens a link target (file or web address) with the desktop's default
    // handler. A relative file name is resolved against the current folder.
    virtual OpenTargetResult openTarget(const QString& target) = 0;
};

// The installed prompter. Throws NoPrompterInstalled when there is none.
Prompter& CurrentPrompter();
bool HasPrompter();

// Installs `prompter` (not owned; nullptr uninstalls) and returns the one
// installed before.
Prompter* InstallPrompter(Prompter* prompter);

// Installs a prompter for the lifetime of the guard.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter& prompter) : previous_(InstallPrompter(&prompter)) {}
    ~ScopedPrompter() { InstallPrompter(previous_); }
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* previous_;
};

// Shorthands through the current prompter.
MessageButton ShowMessage(const MessageBoxRequest& box);
bool InputBox(const QString& caption, const QString& prompt, QString& value, int maxLength);

}  // namespace quorvel
