/*
 * Splits text into words worth checking and checks them with Hunspell. The constructor finds the
 * dictionary's two files, learns their encoding and loads the personal list; from then on words
 * reach Hunspell through encode and suggestions come back through decode. Ignored words stay in a
 * set in memory that check consults first. Added words go to Hunspell and to the personal file,
 * which is read again at each addition.
 */
#include "platform/spell/SpellChecker.h"

#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <hunspell/hunspell.hxx>

namespace spell {

namespace {

// The order of the folders is the order of preference: the first one holding the file wins. An
// empty result means none has it.
QString spellFind(const QString &language, const QStringList &folders, const QString &suffix)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(language + suffix);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// A file that cannot be opened reads as an empty list, which covers a personal list not created
// yet. Trimming also removes the \r of Windows line ends.
QStringList spellReadList(const QString &path)
{
    QStringList words;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return words;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

} // namespace

SpellError::SpellError(Kind kind, const QString &detail, const fs::WriteResult &written)
    : std::runtime_error(detail.toStdString()), m_kind(kind), m_detail(detail), m_written(written)
{
}

std::vector<Word> wordsToCheck(const QString &text)
{
    std::vector<Word> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int start = 0;
    while (start >= 0 && start < text.size()) {
        const int end = finder.toNextBoundary();
        if (end < 0)
            break;
        // Boundaries also fall around spaces and punctuation; EndOfItem marks those that close a
        // word. In "Hi, NASA" the stretch 0 to 2 gives {0, 2, "Hi"}.
        if (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem) {
            const QString word = text.mid(start, end - start);
            bool letter = false, lower = false;
            for (const QChar c : word) {
                letter = letter || c.isLetter();
                lower = lower || c.isLower();
            }
            // "NASA" has letters but no small one and "2024" has neither, so both are dropped;
            // "x2" is kept.
            if (letter && lower)
                words.push_back({start, end - start, word});
        }
        // Moves on after skipped stretches too, so the next word does not begin with the blanks
        // before it.
        start = end;
    }
    return words;
}

QStringList SpellChecker::systemFolders()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/local/share/hunspell"),
            QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/share/myspell")};
}

bool SpellChecker::hasDictionary(const QString &language, const QStringList &folders)
{
    // The same fallback as in the constructor, so both look in the same places for the same
    // arguments.
    const QStringList where = folders.isEmpty() ? systemFolders() : folders;
    return !spellFind(language, where, QStringLiteral(".aff")).isEmpty()
           && !spellFind(language, where, QStringLiteral(".dic")).isEmpty();
}

SpellChecker::SpellChecker(const QString &language, const QString &personalList, const QStringList &folders)
    : m_personal(personalList)
{
    const QStringList where = folders.isEmpty() ? systemFolders() : folders;
    const QString aff = spellFind(language, where, QStringLiteral(".aff"));
    const QString dic = spellFind(language, where, QStringLiteral(".dic"));
    // Hunspell needs both files, so one without the other counts as no dictionary.
    if (aff.isEmpty() || dic.isEmpty())
        throw SpellError(SpellError::Kind::NoDictionary, language);
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // The dictionary says how its words are written; most are UTF-8, older ones Latin-1.
    const QString encoding = QString::fromLatin1(m_hunspell->get_dic_encoding()).toUpper();
    // Must be settled before the personal list is loaded below, because encode depends on it.
    m_utf8 = encoding.isEmpty() || encoding == QLatin1String("UTF-8");
    for (const QString &word : spellReadList(m_personal))
        m_hunspell->add(encode(word).toStdString());
}

// Defined here, where Hunspell is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SpellChecker::~SpellChecker() = default;

QByteArray SpellChecker::encode(const QString &word) const
{
    return m_utf8 ? word.toUtf8() : word.toLatin1();
}

QString SpellChecker::decode(const std::string &bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

bool SpellChecker::check(const QString &word) const
{
    // The match is exact: ignoring "Foo" does not cover "foo".
    if (m_ignored.count(word))
        return true;
    return m_hunspell->spell(encode(word).toStdString());
}

QStringList SpellChecker::suggest(const QString &word) const
{
    QStringList result;
    for (const std::string &s : m_hunspell->suggest(encode(word).toStdString()))
        result << decode(s);
    return result;
}

void SpellChecker::ignore(const QString &word)
{
    m_ignored.insert(word);
}

void SpellChecker::add(const QString &word)
{
    // Done before the file is touched, so the word is accepted even when saving throws.
    m_hunspell->add(encode(word).toStdString());
    // The whole list is written anew and put in place at once, so a failed write loses no word.
    QStringList words = spellReadList(m_personal);
    // Already listed, so the file is left as it is.
    if (words.contains(word))
        return;
    words << word;
    // The folder may not exist at the first word; mkpath also succeeds when it does.
    QDir().mkpath(QFileInfo(m_personal).absolutePath());
    // The closing line break ends the last word's line: "a" and "b" become "a\nb\n".
    if (const fs::WriteResult r = fs::writeWhole(m_personal, (words.join(u'\n') + u'\n').toUtf8()); !r)
        throw SpellError(SpellError::Kind::CannotSavePersonal, m_personal, r);
}

} // namespace spell
