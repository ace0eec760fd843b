#pragma once

// Checking words against the system's spelling dictionaries, with a personal word list.

#include "platform/fs/WholeFile.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

class Hunspell;

namespace spell {

// The one error of this layer: no dictionary for the language, or the personal list cannot be
// written.
class SpellError : public std::runtime_error
{
public:
    enum class Kind { NoDictionary, CannotSavePersonal };
    SpellError(Kind kind, const QString &detail, const fs::WriteResult &written = {});
    Kind kind() const { return m_kind; }
    QString detail() const { return m_detail; }
    // CannotSavePersonal: the writer's failure, with the list's path and why.
    const fs::WriteResult &written() const { return m_written; }

private:
    Kind m_kind;
    QString m_detail;
    fs::WriteResult m_written;
};

// One word of a text: where it starts, how long it is.
struct Word
{
    int start = 0;
    int length = 0;
    QString text;
};

// The words of a text by the language's word boundaries; words written all in capitals
// (abbreviations, codes) and words without a letter are left out.
std::vector<Word> wordsToCheck(const QString &text);

class SpellChecker
{
public:
    // The dictionary of the language ("pt_PT", "en_US", …) from the system's dictionary folders
    // (or the folders given), with the words of the personal list loaded. A personal list that
    // does not exist yet is created by the first word added. Throws SpellError (NoDictionary).
    SpellChecker(const QString &language, const QString &personalList, const QStringList &folders = {});
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    // The folders searched when none are given.
    static QStringList systemFolders();
    // Whether a dictionary for the language is installed there.
    static bool hasDictionary(const QString &language, const QStringList &folders = {});

    bool check(const QString &word) const;
    QStringList suggest(const QString &word) const;
    // Accepted for the rest of this checker's life, not written anywhere.
    void ignore(const QString &word);
    // Accepted from now on and added to the personal list (UTF-8, one word a line). Throws
    // SpellError (CannotSavePersonal) when the list cannot be written; the word is still accepted
    // for this session.
    void add(const QString &word);

private:
    QByteArray encode(const QString &word) const;
    QString decode(const std::string &bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_personal;
    std::set<QString> m_ignored;
};

} // namespace spell
