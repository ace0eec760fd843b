/*
 * Checks how failed or blocked saves, databases held in another journal and settings files that
 * could not be read or written are put into words for the user. The tests queue the expected
 * message in the scripted host first, then run the code and look at what was asked, because the
 * message comes up inside the call under test. Database cases use real files in temporary folders,
 * with a second connection playing the other user. Language, busy wait, settings folder and write
 * fault hook are shared state, so a test that changes one sets it again afterwards.
 */
#include "common/gravacao/MensagemGravacao.h"
#include "support/Fixture.h"

#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "platform/fs/WholeFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The expected texts are mostly written in English, which is language 2 here; tests that check
// Portuguese set 1 themselves and rely on TearDown to put the earlier value back.
class MensagemGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        idioma = IdiomaActual;
        IdiomaActual = 2;
    }
    void TearDown() override { IdiomaActual = idioma; }
    float idioma = 1;
};

QString perguntas()
{
    QStringList textos;
    for (const auto &q : scriptedHost().asked())
        textos << q.text;
    return textos.join(u'\n');
}

// Builds the result of a save that met another user's change: the column as the database names it
// and the value now stored, where a null Value shows as "(empty)".
db::SaveResult conflito(const QString &campo, const db::Value &guardado)
{
    db::SaveResult r;
    r.outcome = db::SaveResult::Outcome::Conflict;
    r.field = campo;
    r.stored = guardado;
    return r;
}

TEST_F(MensagemGravacaoTest, NamesTheFieldAsTheWindowShowsItAndTheValueNowStored)
{
    // The name is matched against the column without regard to case, so VALORADJUDICACAO finds the
    // first entry. Its formatter turns 4500.0 into "4500 €"; the second entry has none, and the
    // value falls back to the general text.
    const std::vector<MensagemGravacao::Campo> campos = {
        {QStringLiteral("valoradjudicacao"), QStringLiteral("Valor adjudicado"), [](const db::Value &v) { return QStringLiteral("%1 €").arg(v.toDouble()); }},
        {QStringLiteral("Observacoes"), QStringLiteral("Observações"), {}}};
    struct Caso
    {
        db::SaveResult resultado;
        QString esperado;
    };
    db::SaveResult gone;
    gone.outcome = db::SaveResult::Outcome::Gone;
    db::SaveResult recusado;
    recusado.outcome = db::SaveResult::Outcome::Refused;
    recusado.reason = QStringLiteral("The invoice is already paid.");
    // Each expected text is a fragment, so the two Observacoes rows check the caption and the
    // empty value separately.
    const Caso casos[] = {
        {conflito(QStringLiteral("VALORADJUDICACAO"), 4500.0),
         QStringLiteral("Another user changed \"Valor adjudicado\" after this window read it: it now holds \"4500 €\". Nothing was saved and the window shows the record as it is stored.")},
        {conflito(QStringLiteral("Observacoes"), db::Value()), QStringLiteral("\"Observações\"")},
        {conflito(QStringLiteral("Observacoes"), db::Value()), QStringLiteral("\"(empty)\"")},
        // A field the window did not name: never its column, the record and the value stored.
        {conflito(QStringLiteral("terminado"), true),
         QStringLiteral("Another user changed this record after this window read it: one of its fields now holds \"Yes\".")},
        {gone, QStringLiteral("The record was deleted by another user after this window read it. Nothing was saved.")},
        {recusado, QStringLiteral("The invoice is already paid.")},
        {db::SaveResult(), QString()},
    };
    for (const Caso &c : casos) {
        const QString texto = MensagemGravacao::Texto(c.resultado, campos);
        // Every string contains the empty one, so a successful result needs its own check that no
        // text comes back.
        if (c.esperado.isEmpty())
            EXPECT_TRUE(texto.isEmpty());
        else
            EXPECT_TRUE(texto.contains(c.esperado)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("terminado"))) << texto.toStdString();
    }
    // A caption left empty is no caption: the column is not named in its place.
    EXPECT_EQ(MensagemGravacao::Texto(conflito(QStringLiteral("Observacoes"), QStringLiteral("x")), {{QStringLiteral("observacoes"), QString(), {}}}),
              Linguagens2::Traduz(7408).arg(QStringLiteral("x")));
}

// Avisa returns whether the save was done: true without a message, false after telling the user.
// The first call has no message queued, so one appearing there would have no scripted answer.
TEST_F(MensagemGravacaoTest, TellsTheUserOnlyWhenTheSaveWasNotDone)
{
    EXPECT_TRUE(MensagemGravacao::Avisa(db::SaveResult(), {}));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Notes\""));
    EXPECT_FALSE(MensagemGravacao::Avisa(conflito(QStringLiteral("Notas"), QStringLiteral("x")), {{QStringLiteral("notas"), QStringLiteral("Notes"), {}}}));
}

// A save that waited out its whole wait for another user's write says so, not that the operation
// failed, and stores nothing; any other failure keeps the general text.
TEST_F(MensagemGravacaoTest, ASaveThatWaitedOutAnotherUsersWriteSaysSoAndStoresNothing)
{
    // Declared before the connections and so destroyed after them, when the file is no longer
    // open.
    const TempDir pasta;
    const QString caminho = pasta.path(QStringLiteral("partilhado.custos"));
    db::Database::create(caminho).executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE Obras (ID INTEGER PRIMARY KEY, Nome TEXT); INSERT INTO Obras VALUES (1, 'Ponte');"));
    db::Database nossa = db::Database::open(caminho);
    db::Database outra = db::Database::open(caminho);
    std::optional<db::LoadedRecord> registo =
        db::LoadedRecord::load(nossa, QStringLiteral("Obras"), QStringLiteral("ID"), qint64(1), {QStringLiteral("Nome")});
    ASSERT_TRUE(registo);
    registo->set(QStringLiteral("Nome"), QStringLiteral("Estrada"));
    // The save sits out this whole wait while the other write is held, so it is cut short here and
    // raised again after the block.
    db::setBusyTimeoutForTests(20);
    {
        // Never committed: the UPDATE holds the write lock until the block ends, then is undone,
        // which is why the last read finds neither 'Rua' nor 'Estrada'.
        db::Transaction escrita(outra);
        outra.execute(db::Replacement::creator("another user's write, held open"), QStringLiteral("UPDATE Obras SET Nome = 'Rua'"));
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Another user is saving to this file: nothing was saved."));
        // GuardaEvento catches the error thrown by save, shows its message and returns false; the
        // lambda itself handles nothing.
        EXPECT_FALSE(GuardaEvento(QStringLiteral("frmObra"), "Ok_Click", [&] { registo->save(nossa); }));
        EXPECT_TRUE(scriptedHost().drained()) << perguntas().toStdString();
    }
    db::setBusyTimeoutForTests(5000);
    EXPECT_EQ(nossa.scalar(QStringLiteral("SELECT Nome FROM Obras")).toText(), QStringLiteral("Ponte"));
    EXPECT_EQ(nossa.transactionDepth(), 0);
    EXPECT_EQ(MensagemGravacao::TextoFalha(db::DbError(db::ErrorCode::NoSuchTable, QStringLiteral("x"))), MsgOperacaoFalhou);
    // A database server gone in the middle of a save: its user is told nothing was saved.
    EXPECT_EQ(MensagemGravacao::TextoFalha(db::DbError(db::ErrorCode::ConnectionLost, QStringLiteral("x"))), Linguagens2::Traduz(13001));
    EXPECT_TRUE(Linguagens2::Traduz(13001).contains(QLatin1String("nothing was saved")));
}

// A window that opens, as it loads (as it shows, or as it is made), a file another program keeps
// in a write-ahead log.
class JanelaSobreFicheiro : public ChildWindow
{
public:
    // With aoConstruir the file is opened here and m_caminho stays empty, so the later showEvent
    // opens nothing and the two ways of opening are never mixed.
    JanelaSobreFicheiro(const QString &caminho, bool contaEla, bool aoConstruir = false)
        : ChildWindow(QStringLiteral("frmSobreFicheiro")), m_caminho(aoConstruir ? QString() : caminho), m_contaEla(contaEla)
    {
        if (aoConstruir)
            abre(caminho);
    }

protected:
    void showEvent(QShowEvent *evento) override
    {
        ChildWindow::showEvent(evento);
        abre(m_caminho);
    }

private:
    // Opens the file twice, each connection closing at the end of its pass, so that a warning
    // given per opening would show up as two. With m_contaEla the window gives the warning itself
    // on the first pass. An empty path skips the loop.
    void abre(const QString &caminho) const
    {
        for (int vez = 0; vez < 2 && !caminho.isEmpty(); ++vez) {
            const db::Database base = db::Database::open(caminho);
            if (m_contaEla && vez == 0)
                MensagemGravacao::AvisaSoLeituraPorDiario(base);
        }
    }

    QString m_caminho;
    bool m_contaEla;
};

// A file another program holds open in a write-ahead log, as long as this lives.
struct FicheiroNoutroDiario
{
    FicheiroNoutroDiario()
    {
        outro.executeScript(fixtureDoor(), QStringLiteral("CREATE TABLE t (x INTEGER); PRAGMA journal_mode = WAL;"));
        // Reading after the switch makes this connection really use the log, not just set the
        // mode.
        outro.scalar(QStringLiteral("SELECT COUNT(*) FROM t"));
    }
    // The order of these members matters: the path needs the folder and the connection needs the
    // path, and in reverse the connection closes before the folder is removed.
    TempDir pasta;
    QString caminho = pasta.path(QStringLiteral("outro.custos"));
    db::Database outro = db::Database::create(caminho);
};

TEST_F(MensagemGravacaoTest, EveryWindowThatOpensAFileHeldInAnotherJournalSaysWhyOnceOnOpening)
{
    const FicheiroNoutroDiario ficheiro;
    const QString &caminho = ficheiro.caminho;
    const QString aviso = Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(caminho));
    // Windows each opening the file twice as it loads: each says it once, whether it opens it as
    // it shows or as its factory makes it. A window that says it itself is not told over.
    const struct
    {
        bool contaEla, aoConstruir;
    } casos[] = {{false, false}, {false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aoConstruir ? "opened as it is made" : "opened as it shows");
        // The factory captures the current row by reference, which holds because the window is
        // opened within the same pass.
        WindowRegistry::registerWindow(QStringLiteral("frmSobreFicheiro"), QString(), WindowRegistry::Policy::New,
                                       [&] { return new JanelaSobreFicheiro(caminho, c.contaEla, c.aoConstruir); });
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, aviso);
        std::unique_ptr<ChildWindow> janela(WindowRegistry::open(QStringLiteral("frmSobreFicheiro")));
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(scriptedHost().asked().size(), 1);
        scriptedHost().reset();
    }
    // Drops the last factory, whose references to this test's locals would otherwise dangle.
    WindowRegistry::clear();
}

// A window run modally through the dialog host, not shown by the registry, says it too: the one
// that opened the file as it was built and the one that opens it as it shows.
TEST_F(MensagemGravacaoTest, AWindowRunModallySaysOnceOnOpeningWhyAFileHeldInAnotherJournalIsReadOnly)
{
    const FicheiroNoutroDiario ficheiro;
    const QString &caminho = ficheiro.caminho;
    const QString aviso = Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(caminho));
    // Takes out refusals noted by earlier openings, so the first pass tells only of its own.
    db::takeJournalRefusals();
    for (const bool aoConstruir : {true, false}) {
        SCOPED_TRACE(aoConstruir ? "opened as it is built" : "opened as it shows");
        // Lives until the end of the pass, so in the first one the file is opened before the
        // window exists and stays open while it runs; the window then gets an empty path.
        std::optional<db::Database> lida;
        if (aoConstruir)
            lida.emplace(db::Database::open(caminho));
        JanelaSobreFicheiro janela(aoConstruir ? QString() : caminho, false);
        scriptedHost().expectModal([](QWidget &) { return 0; });
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, aviso);
        ui::dialogHost().runModal(janela);
        EXPECT_TRUE(scriptedHost().drained()) << perguntas().toStdString();
        // Two entries: the modal run itself and the one message.
        EXPECT_EQ(scriptedHost().asked().size(), 2);
        scriptedHost().reset();
    }
}

// A settings file of more keys and sections than the store reads is told once, naming the file and
// the bound, and stays as it is.
TEST_F(MensagemGravacaoTest, ASettingsFileOfTooManyKeysIsToldOnceWithTheBound)
{
    IdiomaActual = 1;
    TempDir dir;
    const QString antes = settings::configFolder();
    settings::setConfigFolder(dir.path());
    const QString caminho = settings::settingsFilePath(QStringLiteral("Cheio"));
    QByteArray muitas;
    // Counting from 0 up to and including the limit writes one section too many: 250001 for the
    // bound of 250000 named in the message.
    for (qint64 i = 0; i <= settings::SettingsEntryLimit; ++i)
        muitas += "[S" + QByteArray::number(i) + "]\n";
    {
        // The block closes the file, and so writes out what is buffered, before the store reads
        // it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(muitas);
    }
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Cheio"), QStringLiteral("S1"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("x"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O ficheiro de definições %1 tem mais de %2 chaves e secções e não foi lido")
                                                        .arg(QDir::toNativeSeparators(caminho), FuncoesPublicas::FormataNumero(250000.0, 0)));
    MensagemGravacao::AvisaFicheirosSoLeitura();
    MensagemGravacao::AvisaFicheirosSoLeitura();
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    scriptedHost().reset();
    settings::setConfigFolder(antes);
}

TEST_F(MensagemGravacaoTest, ASettingsSaveOnAFullDiskIsToldOnceWithWhyAndTheFileStays)
{
    IdiomaActual = 1;
    TempDir dir;
    const QString antes = settings::configFolder();
    settings::setConfigFolder(dir.path());
    ASSERT_TRUE(settings::SaveSetting(QStringLiteral("Cheio"), QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("1")));
    const QString caminho = settings::settingsFilePath(QStringLiteral("Cheio"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray guardado = f.readAll();
    f.close();
    // Only the flush reports ENOSPC, the error for a full disk; the other steps get no fault from
    // the hook.
    fs::setWriteFaultHookForTests([](fs::WriteStep p, const QString &) { return p == fs::WriteStep::Flush ? fs::WriteFault{ENOSPC} : fs::WriteFault{}; });
    EXPECT_FALSE(settings::SaveSetting(QStringLiteral("Cheio"), QStringLiteral("S"), QStringLiteral("a"), QStringLiteral("2")));
    // Two saves fail on the same file, with different keys, and still lead to a single message.
    EXPECT_FALSE(settings::SaveSetting(QStringLiteral("Cheio"), QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("3")));
    fs::setWriteFaultHookForTests({});
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O ficheiro %1 não foi gravado: o disco está cheio.").arg(QDir::toNativeSeparators(caminho)));
    MensagemGravacao::AvisaFicheirosSoLeitura();
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    MensagemGravacao::AvisaFicheirosSoLeitura();
    EXPECT_EQ(scriptedHost().asked().size(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), guardado);
    scriptedHost().reset();
    settings::setConfigFolder(antes);
}

} // namespace
