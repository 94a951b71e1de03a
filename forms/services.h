// The forms runtime's services beside the windows: the program's folder,
// files, sequential text input, message boxes, the shell and the run-time
// error report. Message boxes and the shell go through replaceable
// interfaces so that tests can answer and observe them.
#pragma once

#include "forms/cp1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace forms {

// ---- Folders and files ----------------------------------------------------

// The program's own folder (the data folder). Tests may point it elsewhere.
QString dataFolder();
void setDataFolder(const QString& folder); // empty: the executable's folder again

// True for an existing ordinary file: not a folder, not hidden.
bool fileExists(const QString& path);

// ---- Sequential text input ------------------------------------------------

// A failure of a file operation: the error number and text of the run-time
// error report, and the file concerned.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& text, const QString& file);
    int number() const { return number_; }
    const QString& text() const { return text_; }
    const QString& file() const { return file_; }

private:
    int number_;
    QString text_;
    QString file_;
};

// Error numbers of the run-time error report.
enum ErrorNumber {
    kErrInputPastEnd = 62,   // "Input past end of file"
    kErrFileNotFound = 53,   // "File not found"
    kErrPathNotFound = 76,   // "Path not found"
    kErrFileTooLarge = 7,    // "Out of memory" (a file too large to read)
    kErrPathFileAccess = 75, // "Path/File access error" (a folder, or a file that cannot be read)
    kErrBadFileNumber = 52,  // "Bad file name or number" (a read after close)
    kErrInternal = 51,       // "Internal error" (a fault that a handler left unhandled)
};

// The largest file that sequential input reads; a larger one is refused.
constexpr qint64 kMaxInputFileBytes = 16 * 1024 * 1024;

// Reads comma-separated text fields, the way record input of old BASICs does.
//   - A field ends at a comma or a line end (CR LF, LF alone, or CR alone);
//     the comma or line end that ends it is used up with it.
//   - A field whose first non-blank character is a double quote runs to the
//     next double quote; the quotes are not part of the text; it may hold
//     commas and line ends, and "" is an empty field. After the closing
//     quote, anything up to the next comma or line end is skipped. A quote
//     never closed runs to the end of the file.
//   - Blanks and tabs before and after an unquoted field are not part of it;
//     inside it they are kept.
//   - Blank lines (empty or only blanks) are skipped where a line begins:
//     they hold no field. A line end straight after a comma ends an empty field.
//   - The end-of-file test is true when only blanks and line ends remain, so
//     a line end after the last field, or a comma after the last field at the
//     very end, adds no field.
// Bytes are Windows-1252 text; any byte, a zero byte included, is read as
// its character.
class FieldReader {
public:
    explicit FieldReader(QByteArray bytes, QString fileName = {});
    bool atEnd() const;
    // Reads one field; throws RuntimeError(kErrInputPastEnd) when at the end.
    QString readField();

private:
    void skipLineEnd();
    QByteArray bytes_;
    QString file_;
    qsizetype pos_ = 0;
    bool lineStart_ = true; // nothing of the current line read yet
};

// Opens a file for sequential input; throws RuntimeError naming the file when
// it (or its folder) does not exist or cannot be read, or when it is larger
// than kMaxInputFileBytes. The whole file is read at once and closed.
class SequentialInput {
public:
    explicit SequentialInput(const QString& path);
    bool eof() const;   // true once closed
    QString readField(); // throws RuntimeError(kErrBadFileNumber) once closed
    void close();

private:
    std::unique_ptr<FieldReader> reader_;
    QString path_;
};

// ---- Message boxes ---------------------------------------------------------

constexpr int kResultYes = 6;
constexpr int kResultNo = 7;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // OK box with a title, modal over its window and brought to the foreground.
    virtual void ok(QWidget* owner, const QString& prompt, const QString& title) = 0;
    // Yes/No box, Yes the default; returns kResultYes or kResultNo.
    virtual int yesNo(QWidget* owner, const QString& prompt, const QString& title) = 0;
};

MessageBoxes& messageBoxes();
// Replaces the message boxes (tests); nullptr restores the real ones.
void setMessageBoxes(MessageBoxes* boxes);

// The run-time error report: a modal box with the error number, its text and
// the file concerned. The program carries on afterwards.
void reportRuntimeError(QWidget* owner, const RuntimeError& error);
void reportRuntimeError(QWidget* owner, int number, const QString& text, const QString& file = {});

// ---- The shell -------------------------------------------------------------

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the system's browser, without waiting.
    virtual bool openUrl(const QString& address) = 0;
    // Opens a document in its associated program, without waiting.
    virtual bool openDocument(const QString& path) = 0;
    // Starts a program by name, found on the search path, without a shell and
    // without waiting; false when it cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Ends the program at once: every window closes.
    virtual void endProgram() = 0;
};

Shell& shell();
void setShell(Shell* shell); // nullptr restores the real one

} // namespace forms
