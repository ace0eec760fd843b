#include "platform/settings/Settings.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLocale>
#include <QLockFile>

#include <gtest/gtest.h>

namespace {

const QString SettingsApp = QStringLiteral("VidAdud");

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousFolder = settings::configFolder();
        settings::setConfigFolder(dir.path());
    }
    void TearDown() override { settings::setConfigFolder(previousFolder); }

    QByteArray fileContents() const
    {
        QFile file(settings::settingsFilePath(SettingsApp));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes the file as another program would, behind the store's back.
    void writeFileDirectly(const QByteArray &contents) const
    {
        QFile file(settings::settingsFilePath(SettingsApp));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // Forgets what the store read, so the next call reads the file as a fresh start would.
    void reopen() const { settings::setConfigFolder(dir.path()); }

    TempDir dir;
    QString previousFolder;
};

TEST_F(SettingsTest, AbsentFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem", "PT"), "PT");
    EXPECT_FALSE(QFile::exists(settings::settingsFilePath(SettingsApp)));

    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "Linguagem", "EN"));
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Other", "Linguagem", "PT"), "PT");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Moeda", "EUR"), "EUR");
    EXPECT_TRUE(settings::GetAllSettings(SettingsApp, "Other").empty());
}

TEST_F(SettingsTest, MatchesSectionsAndKeysIgnoringCaseAndKeepsTheFirstSpelling)
{
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Recent Files", "RecentFile1", "a.bvx"));
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "RECENT FILES", "recentfile1", "b.bvx"));
    reopen();

    EXPECT_EQ(settings::GetSetting(SettingsApp, "recent files", "RECENTFILE1"), "b.bvx");
    const auto all = settings::GetAllSettings(SettingsApp, "Recent files");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "RecentFile1");
    EXPECT_EQ(fileContents(), "[Recent Files]\nRecentFile1=b.bvx\n");
}

TEST_F(SettingsTest, KeysAndValuesOfAnyTextSurviveTheFile)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"Plain", "value"},
        {"Equals", "a=b==c"},
        {"Lines", "first\nsecond\r\nthird\r"},
        {"Backslashes", "C:\\Obras\\new\\r.bvx\\"},
        {"Spaces", "  both ends \t"},
        {"Empty", ""},
        {"LooksLikeSection", "[Settings]"},
        {"LooksLikeComment", "; not a comment"},
        {"Accents", QString::fromUtf8("Orçamento n.º 3 — €")},
        {"key=with=equals", "1"},
        {";starts like a comment", "2"},
        {"[starts like a section]", "3"},
        {"  padded key ", "4"},
        {"key\nover lines", "5"},
    };
    for (const auto &[key, value] : cases)
        ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", key, value)) << key.toStdString();
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Other", "After", "still here"));
    reopen();

    const auto all = settings::GetAllSettings(SettingsApp, "Settings");
    ASSERT_EQ(all.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(all[i].first, cases[i].first) << i;
        EXPECT_EQ(all[i].second, cases[i].second) << cases[i].first.toStdString();
    }
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Other", "After"), "still here");
}

TEST_F(SettingsTest, DeletesAKeyOrAWholeSection)
{
    for (const char *key : {"A", "B", "C"})
        ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Autorizacoes", key, key));
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "Keep", "1"));

    ASSERT_TRUE(settings::DeleteSetting(SettingsApp, "autorizacoes", "b"));
    const auto left = settings::GetAllSettings(SettingsApp, "Autorizacoes");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].first, "A");
    EXPECT_EQ(left[1].first, "C");

    ASSERT_TRUE(settings::DeleteSetting(SettingsApp, "AUTORIZACOES"));
    reopen();
    EXPECT_TRUE(settings::GetAllSettings(SettingsApp, "Autorizacoes").empty());
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Keep"), "1");
    EXPECT_TRUE(settings::DeleteSetting(SettingsApp, "Missing", "Key")); // nothing to delete is no error
}

TEST_F(SettingsTest, ReadsNumbersInEitherFormAndFallsBackWhenUnreadable)
{
    const std::vector<std::pair<QString, double>> readable = {
        {"1.5", 1.5}, {"1,5", 1.5}, {" 2 ", 2.0}, {"-0,25", -0.25}, {"1e3", 1000.0}, {"0", 0.0},
    };
    for (const auto &[text, expected] : readable) {
        ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "N", text));
        EXPECT_DOUBLE_EQ(settings::GetSettingNumber(SettingsApp, "Settings", "N", 7.5), expected) << text.toStdString();
    }
    for (const QString text : {"", "abc", "12abc", "1.234,5", "1,2,3", "nan", "inf"}) {
        ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "N", text));
        EXPECT_EQ(settings::GetSettingNumber(SettingsApp, "Settings", "N", 7.5), 7.5) << text.toStdString();
    }
    EXPECT_EQ(settings::GetSettingNumber(SettingsApp, "Settings", "Absent", 7.5), 7.5);
}

TEST_F(SettingsTest, WritesNumbersWithADecimalPointWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    for (const double value : {1.5, 0.1, 1234567.0, -2.75}) {
        ASSERT_TRUE(settings::SaveSettingNumber(SettingsApp, "Settings", "N", value));
        const QString text = settings::GetSetting(SettingsApp, "Settings", "N");
        EXPECT_FALSE(text.contains(u',')) << text.toStdString();
        EXPECT_EQ(settings::GetSettingNumber(SettingsApp, "Settings", "N", 99.0), value);
    }
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "N"), "-2.75");
    QLocale::setDefault(previous);
}

TEST_F(SettingsTest, ReadsTheFileAgainAfterAnotherProgramChangedIt)
{
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "Linguagem", "PT"));
    ASSERT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem"), "PT");

    writeFileDirectly("; written by hand\r\n[settings]\r\n  linguagem = EN \r\nMoeda=EUR\r\n");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem"), "EN");
    // Rewritten at once to the same size: the bytes differ, so they are read again.
    writeFileDirectly("; written by hand\r\n[settings]\r\n  linguagem = FR \r\nMoeda=EUR\r\n");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem"), "FR");
    writeFileDirectly("; written by hand\r\n[settings]\r\n  linguagem = EN \r\nMoeda=EUR\r\n");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem"), "EN");

    // A save works on what is on disk now, not on what this program read before.
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "Janela", "1"));
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Moeda"), "EUR");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem"), "EN");
}

// A change of several keys is given the section as another program left it, keeps that program's
// keys and writes the rest as the change leaves them, in one save.
TEST_F(SettingsTest, ASectionChangedWholeStartsFromWhatTheFileHoldsNow)
{
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Recent Files", "RecentFile1", "a.bvx"));
    writeFileDirectly("[Recent Files]\nRecentFile1=b.bvx\nRecentFile2=a.bvx\n[Settings]\nMoeda=EUR\n");
    settings::KeyValueList vistas;
    ASSERT_TRUE(settings::UpdateSection(SettingsApp, "recent files", [&vistas](settings::KeyValueList &entradas) {
        vistas = entradas;
        entradas.insert(entradas.begin(), {QStringLiteral("RecentFile0"), QStringLiteral("c.bvx")});
        entradas.back().second.clear();
        return true;
    }));
    EXPECT_EQ(vistas, (settings::KeyValueList{{"RecentFile1", "b.bvx"}, {"RecentFile2", "a.bvx"}}));
    EXPECT_EQ(fileContents(), QByteArray("[Recent Files]\nRecentFile0=c.bvx\nRecentFile1=b.bvx\nRecentFile2=\n\n[Settings]\nMoeda=EUR\n"));
    // A change that changes nothing writes nothing.
    writeFileDirectly("; by hand\n[Recent Files]\nRecentFile1=b.bvx\n");
    EXPECT_TRUE(settings::UpdateSection(SettingsApp, "Recent Files", [](settings::KeyValueList &) { return false; }));
    EXPECT_EQ(fileContents(), QByteArray("; by hand\n[Recent Files]\nRecentFile1=b.bvx\n"));
}

// Storing what the file already holds neither waits for another program's lock nor rewrites the
// file; a value another program changed since is stored again, beside that program's keys.
TEST_F(SettingsTest, AValueTheFileHoldsIsNotWrittenAgainAndAChangedOneIs)
{
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "Linguagem", "PT"));
    writeFileDirectly("; by hand\n[Settings]\nLinguagem=PT\n");
    {
        QLockFile outro(settings::settingsFilePath(SettingsApp) + QStringLiteral(".lock"));
        ASSERT_TRUE(outro.tryLock(0));
        RegistoCapturado registo;
        EXPECT_TRUE(settings::SaveSetting(SettingsApp, "settings", "LINGUAGEM", "PT"));
        EXPECT_TRUE(settings::DeleteSetting(SettingsApp, "Settings", "Moeda"));
        EXPECT_TRUE(registo.linhas().isEmpty()) << registo.linhas().join(u'\n').toStdString();
    }
    EXPECT_EQ(fileContents(), QByteArray("; by hand\n[Settings]\nLinguagem=PT\n"));

    writeFileDirectly("[Settings]\nLinguagem=EN\nMoeda=EUR\n");
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "Linguagem", "PT"));
    reopen();
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem"), "PT");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Moeda"), "EUR");
}

TEST_F(SettingsTest, ReportsAFileThatCannotBeWrittenAndStoresNothing)
{
    // A plain file where the folder should be: nothing can be created under it.
    const QString blocked = dir.path("blocked");
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    settings::setConfigFolder(blocked);
    EXPECT_FALSE(settings::SaveSetting(SettingsApp, "Settings", "Linguagem", "EN"));
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem", "PT"), "PT");
}


// A file of many keys is read whole, first spelling and first value holding, and looked up by
// any case; one past the bound is neither read nor written, and is told once.
TEST_F(SettingsTest, AFileOfManyKeysIsReadWholeAndOnePastTheBoundIsLeftAsItIs)
{
    constexpr int chaves = 100000;
    QByteArray muitas = "[Settings]\n";
    for (int i = 0; i < chaves; ++i)
        muitas += "Chave" + QByteArray::number(i) + "=v" + QByteArray::number(i) + '\n';
    muitas += "CHAVE7=repetida\n[settings]\nchave8=outra secção\nNova=n\n";
    writeFileDirectly(muitas);
    reopen();
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "chave99999"), "v99999");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "SETTINGS", "Chave7"), "v7");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Chave8"), "v8");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "nova"), "n");
    const auto todas = settings::GetAllSettings(SettingsApp, "Settings");
    ASSERT_EQ(todas.size(), std::size_t(chaves + 1));
    EXPECT_EQ(todas.back().first, "Nova");
    ASSERT_TRUE(settings::DeleteSetting(SettingsApp, "Settings", "Chave5"));
    ASSERT_TRUE(settings::SaveSetting(SettingsApp, "Settings", "chave6", "mudada"));
    reopen();
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Chave5", "nenhuma"), "nenhuma");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Chave6"), "mudada");
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Chave99999"), "v99999");
    EXPECT_TRUE(settings::takeRefusedFiles().empty());

    // A line of one value past the bound.
    QByteArray grande = "[Settings]\nLinguagem=EN\nCaminho=";
    grande += QByteArray(settings::SettingsFileLimit, 'x');
    grande += '\n';
    writeFileDirectly(grande);
    reopen();
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem", "PT"), "PT");
    EXPECT_FALSE(settings::SaveSetting(SettingsApp, "Settings", "Linguagem", "FR"));
    EXPECT_FALSE(settings::DeleteSetting(SettingsApp, "Settings"));
    EXPECT_EQ(fileContents(), grande);
    const std::vector<settings::RefusedSettingsFile> recusado{{settings::settingsFilePath(SettingsApp), settings::SettingsRefusal::TooLarge}};
    EXPECT_EQ(settings::takeRefusedFiles(), recusado);
    EXPECT_EQ(settings::GetSetting(SettingsApp, "Settings", "Linguagem", "PT"), "PT");
    EXPECT_TRUE(settings::takeRefusedFiles().empty());
}

// A file under the size bound that holds more keys and sections than the count bound, as one of many
// small sections does, is refused at once and left as it is, in room that grows with the file; one
// of many small sections within the bound is read whole; and no save writes a file past the bound.
TEST_F(SettingsTest, AFileOfMoreKeysAndSectionsThanTheBoundIsRefusedAtOnceAndLeftAsItIs)
{
    const auto seccoes = [](int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += "[S" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + '\n';
        return b;
    };
    const QByteArray muitas = seccoes(440000);
    ASSERT_LT(muitas.size(), settings::SettingsFileLimit);
    writeFileDirectly(muitas);
    reopen();
    EXPECT_EQ(runWithinBounds(qint64(100) << 20, 2, [&] {
                  return settings::GetSetting(SettingsApp, "S7", "k", "nada") == "nada" && !settings::SaveSetting(SettingsApp, "S7", "k", "x")
                         && settings::takeRefusedFiles()
                                == std::vector<settings::RefusedSettingsFile>{{settings::settingsFilePath(SettingsApp), settings::SettingsRefusal::TooManyEntries}};
              }),
              BoundedRun::Done);
    EXPECT_EQ(fileContents(), muitas);

    const int cabem = int(settings::SettingsEntryLimit / 2);
    writeFileDirectly(seccoes(cabem));
    reopen();
    EXPECT_EQ(runWithinBounds(qint64(100) << 20, 2, [&] { return settings::GetSetting(SettingsApp, "s124999", "K") == "124999"; }), BoundedRun::Done);
    // A new section would take it past the bound: it is not written, and the file stays readable.
    EXPECT_FALSE(settings::SaveSetting(SettingsApp, "Nova", "k", "1"));
    EXPECT_EQ(settings::takeUnwrittenFiles().size(), 1u);
    EXPECT_TRUE(settings::SaveSetting(SettingsApp, "S5", "k", "mudada"));
    reopen();
    EXPECT_EQ(settings::GetSetting(SettingsApp, "S5", "k"), "mudada");
    EXPECT_TRUE(settings::takeRefusedFiles().empty());
}

} // namespace
