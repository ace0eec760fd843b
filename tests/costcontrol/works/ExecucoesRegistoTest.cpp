/*
 * Runs the works register's reports and plan printouts with printing, mail and the company's
 * figures replaced by recorders. A run started by a button or by the menu asks the registered
 * function for documents; each adds an entry to erVistos and fills it as works are printed, the
 * document ended and then destroyed. The tests compare those entries with the steps in
 * progresso.passos and the messages the user is shown. The registrations are global, so they are
 * made before a window opens and withdrawn in TearDown.
 */
#include "costcontrol/works/FixtureRegistoObras.h"

#include "common/CommandB.h"
#include "common/registos/ImpressoesObras.h"
#include "common/registos/IndicadoresEmpresa.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/registos/RelatoriosGestao.h"
#include "costcontrol/runs/ExecucoesRegisto.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"

#include <stdexcept>

using TipoER = ImpressoesObras::Tipo;

namespace {

// What the planning was asked to draw: one entry per document, its works as "code" with "^" for
// the first flag and "$" for the last.
struct DocumentoVisto
{
    TipoER tipo = TipoER::Producao;
    QStringList obras;
    // Runs in step with obras: entry i is the director of the work printed at i.
    QStringList directores;
    ImpressoesObras::FigurasEmpresa empresa;
    // Set only by Termina, so a document abandoned after a failure keeps it false.
    bool terminado = false;
    // Set by the document's destructor, which shows that the run let go of it.
    bool destruido = false;
};

// Kept outside the documents, which the run owns and destroys before a test can look at them.
std::vector<DocumentoVisto> erVistos;
// Code of the work whose printing throws. SetUp clears it, so a failure forced in one test does
// not reach the next.
QString erObraQueFalha;

// Refers to its record by index and not by pointer, because erVistos may move its entries when
// another document is added.
class DocumentoGravado final : public ImpressoesObras::Documento
{
public:
    explicit DocumentoGravado(std::size_t i) : m_i(i) {}
    // Writes to the record even at the end, so erVistos must not be cleared while a document is
    // alive.
    ~DocumentoGravado() override { erVistos[m_i].destruido = true; }
    void Imprime(const ImpressoesObras::Obra &obra, bool primeira, bool ultima) override
    {
        // Thrown before anything is recorded, so a failing work is missing from obras.
        if (obra.codigo == erObraQueFalha)
            throw std::runtime_error("falha forçada");
        // A work alone in its document is recorded as "OB1^$"; the first of several is "OB1^".
        erVistos[m_i].obras << obra.codigo + (primeira ? QStringLiteral("^") : QString()) + (ultima ? QStringLiteral("$") : QString());
        erVistos[m_i].directores << obra.director;
    }
    bool Termina() override
    {
        erVistos[m_i].terminado = true;
        return true;
    }

private:
    std::size_t m_i;
};

QString erTexto(int n)
{
    return Linguagens2::Traduz(n);
}

} // namespace

class ExecucoesRegistoTest : public FixtureRegistoObras
{
protected:
    void SetUp() override
    {
        FixtureRegistoObras::SetUp();
        // A skip in the base SetUp does not stop this function, so it has to be asked about before
        // going on.
        if (IsSkipped())
            return;
        erVistos.clear();
        erObraQueFalha.clear();
        // Printouts go to a recording surface, so a run needs no printer.
        ExecucoesRegisto::DefineSuperficies([] { return std::make_shared<RecordingSurface>(); });
        // The first function makes a document of the type asked for; the second says which types
        // are offered, and the buttons depend on it.
        ImpressoesObras::Define(
            [](TipoER tipo, print::PrintSurface &, const ImpressoesObras::FigurasEmpresa &empresa) -> std::unique_ptr<ImpressoesObras::Documento> {
                // The record is added before the document is made, which then gets the last index,
                // size() - 1.
                DocumentoVisto d;
                d.tipo = tipo;
                d.empresa = empresa;
                erVistos.push_back(d);
                return std::make_unique<DocumentoGravado>(erVistos.size() - 1);
            },
            [](TipoER) { return true; });
        // The tenders give one figure and leave the other missing, and the purchases give nothing.
        // This lets a test tell a missing figure from one that is 0.
        IndicadoresEmpresa::DefinePropostas([] { return IndicadoresEmpresa::Propostas{1000.0, std::nullopt}; });
        IndicadoresEmpresa::DefineCompras([] { return std::optional<IndicadoresEmpresa::Compras>(); });
    }

    // Withdraws the registrations before the fixture goes: some of the functions hold references
    // to a test's local variables or to the fixture itself.
    void TearDown() override
    {
        ImpressoesObras::Define({}, {});
        IndicadoresEmpresa::DefinePropostas({});
        IndicadoresEmpresa::DefineCompras({});
        RelatoriosGestao::Define({});
        ExecucoesRegisto::DefineSuperficies({});
        FixtureRegistoObras::TearDown();
    }

    // The report services with a recorded sender, which says why as the real one does when the
    // address is empty.
    void registaRelatorios()
    {
        RelatoriosGestao::Servicos s;
        s.geral = [] { return QStringLiteral("<p>geral</p>"); };
        // The director's name goes into the text, so a report for everyone, made with no name,
        // reads "<p>producao </p>".
        s.producao = [](const QString &d) { return QStringLiteral("<p>producao %1</p>").arg(d); };
        s.enviaSemanal = [this](const QString &html, const QString &destino) {
            // Recorded before the address is looked at, so a refused sending also appears in
            // enviados.
            enviados.emplace_back(html, destino);
            if (destino.isEmpty()) {
                MsgBoxCentrada::MostraMensagem(QStringLiteral("Não estão definidos em configurações avançadas emails para o diretor de obra"));
                return false;
            }
            return true;
        };
        RelatoriosGestao::Define(s);
        // Registered as modal, so that the drivers queued by esperaRelatorio meet it, and as a new
        // window for each report.
        WindowRegistry::registerWindow(QStringLiteral("frmControleRelatorioGeral"), QString(), WindowRegistry::Policy::New,
                                       [] { return new ChildWindow(QStringLiteral("frmControleRelatorioGeral")); },
                                       WindowRegistry::Presentation::Modal);
    }

    // Queues one report window and checks the text it carries. Calls must follow the order in
    // which the reports are shown.
    void esperaRelatorio(const QString &html)
    {
        scriptedHost().expectModal([html](QWidget &j) {
            EXPECT_EQ(j.property("mensagem").toString(), html);
            return 0;
        }, QStringLiteral("frmControleRelatorioGeral"));
    }

    // The works the menu's production report finds flagged without the register open, in both
    // modes, against those the register's list gives (in some twenty statements): each read in no
    // more statements (or exchanges with a server) than the limit of its mode, the own tables'
    // first, the works' records and, of the outside mode, the firm's warning setting.
    void assinaladasComoORegisto(std::pair<quint64, quint64> limites)
    {
        // Beside OB1 to OB4: flagged works finished and never given a state, a work in execution
        // never flagged, and a flagged one whose code ends in blanks, each with a posting.
        insere(QStringLiteral("Obras"), {{"obra", "OB5"}, {"Estado", false}, {"controleplaneamento", true}});
        // Estado is left out on purpose, which makes this the work never given a state.
        insere(QStringLiteral("Obras"), {{"obra", "OB6"}, {"controleplaneamento", true}});
        insere(QStringLiteral("Obras"), {{"obra", "OB7"}, {"Estado", true}});
        // The blanks at the end are stored, but both ways of reading must give the code as "OB8".
        insere(QStringLiteral("Obras"), {{"obra", "OB8  "}, {"Estado", true}, {"controleplaneamento", true}});
        // The works that must be left out get a posting too, so it is their flags that exclude
        // them and not the want of one.
        std::vector<PostingExterno> postings;
        for (const char *o : {"OB1", "OB2", "OB3", "OB4", "OB5", "OB6", "OB7", "OB8"})
            postings.push_back(PostingExterno::De(o, 1, "C", "S", 100, 1));
        EscrevePostingsExternos(empresa, postings);
        // The supplier documents' tables have to exist before the register's list is loaded from
        // the firm's own tables.
        altera([](db::Database &base) {
            for (const char *t : {"ListaFornecimentos", "Faturas"})
                criaDeclarada(base, QString::fromLatin1(t));
        });
        // The two counters are added so that one limit serves both engines. They keep growing, so
        // only the difference between two readings means something.
        const auto contadas = [] { return db::serverExchanges() + db::statementsPrepared(); };
        // The long way round: loads the whole register list and picks the flagged works from its
        // rows, as the reference for the short reading.
        const auto doRegisto = [this](bool proprias) {
            ModeloObras modelo(pasta);
            EXPECT_TRUE(modelo.Carrega(proprias, empresa + QLatin1Char('/'), true).feito);
            return ExecucoesRegisto::Assinaladas(modelo.linhas());
        };
        for (const bool proprias : {true, false}) {
            SCOPED_TRACE(proprias ? "the firm's own tables" : "the outside postings");
            // This setting chooses the mode: no folder means the firm's own tables, a folder the
            // outside postings.
            defineDefinicao(QStringLiteral("NomePastaDados"), proprias ? QString() : empresa + QLatin1Char('/'));
            const QStringList registo = doRegisto(proprias);
            // The two modes list the works in opposite orders, and the short reading has to follow
            // each.
            EXPECT_EQ(registo, proprias ? QStringList({QStringLiteral("OB8"), QStringLiteral("OB3"), QStringLiteral("OB2"), QStringLiteral("OB1")})
                                        : QStringList({QStringLiteral("OB1"), QStringLiteral("OB2"), QStringLiteral("OB3"), QStringLiteral("OB8")}));
            // Read after the register's list was loaded, so that its many statements are not
            // counted.
            const quint64 antes = contadas();
            // A reading that failed gives no value and shows up as "<nothing>", apart from a list
            // that is merely empty.
            EXPECT_EQ(ExecucoesRegisto::AssinaladasSemRegisto().value_or(QStringList{QStringLiteral("<nothing>")}), registo);
            EXPECT_LE(contadas() - antes, proprias ? limites.first : limites.second) << "the works' records only";
        }
        // Supplier documents whose cancelled mark is missing cannot be summed: the register's list
        // does not load, and the flags are read all the same.
        if (motores.noServidor())
            return;
        // Takes the column away from the table, which makes the register's load fail below while
        // the works' records stay readable.
        altera([](db::Database &base) { semCampos(base, QStringLiteral("Faturas"), {QStringLiteral("anulada")}); });
        defineDefinicao(QStringLiteral("NomePastaDados"), QString());
        ModeloObras modelo(pasta);
        EXPECT_FALSE(modelo.Carrega(true, QString(), true).feito);
        EXPECT_EQ(ExecucoesRegisto::AssinaladasSemRegisto().value_or(QStringList{QStringLiteral("<nothing>")}),
                  QStringList({QStringLiteral("OB8"), QStringLiteral("OB3"), QStringLiteral("OB2"), QStringLiteral("OB1")}));
    }

    // Text and address of each report handed to the sender, in order, refused ones included.
    std::vector<std::pair<QString, QString>> enviados;
};

// The same with the firm's databases on the server.
class ExecucoesRegistoServidorTest : public ExecucoesRegistoTest
{
protected:
    // Set in the constructor, which googletest runs before SetUp, so the choice is in place when
    // the databases are prepared.
    ExecucoesRegistoServidorTest() { motor = Motor::Servidor; }
};

TEST_F(ExecucoesRegistoTest, EachButtonWaitsForWhatItOpensOrPrintsAndForTheRight)
{
    // Nothing of the neighbours there: every report and plan button greyed with the tip.
    ImpressoesObras::Define({}, {});
    // The window is opened after the registrations are taken away. Each later change is also
    // followed by a new window, so that the buttons are seen as they stand at opening.
    frmControle *w = abre();
    ASSERT_TRUE(w);
    const std::vector<CommandB *> botoes = {w->Acoes,          w->UserControl12,     w->Relatorio2,     w->PlanosSemanaisGlobal,
                                            w->PlanosSemanais, w->PlanosSemanaisP5, w->PlanosSemanaAnterior, w->Compras};
    for (CommandB *b : botoes) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolTip(), erTexto(Linguagens2::TextoNaoDisponivel)) << b->objectName().toStdString();
    }
    delete w;

    // Once registered each acts; without the right only the indicators do.
    registaRelatorios();
    // The function that makes documents returns none, as nothing is printed here; what counts is
    // the second one, which offers every type but Compras.
    ImpressoesObras::Define([](TipoER, print::PrintSurface &, const ImpressoesObras::FigurasEmpresa &)
                                -> std::unique_ptr<ImpressoesObras::Documento> { return nullptr; },
                            [](TipoER t) { return t != TipoER::Compras; });
    for (const char *forma : {"frmControleComprasAcoes", "frmControleMensalGlobal", "frmPlanosSemanalGlobal"})
        WindowRegistry::registerWindow(QString::fromLatin1(forma), QString(), WindowRegistry::Policy::New,
                                       [forma] { return new ChildWindow(QString::fromLatin1(forma)); });
    w = abre();
    ASSERT_TRUE(w);
    for (CommandB *b : {w->Acoes, w->UserControl12, w->Relatorio2, w->PlanosSemanaisGlobal, w->PlanosSemanais, w->PlanosSemanaisP5,
                        w->PlanosSemanaAnterior})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->Compras->isEnabled()) << "its printout is not offered";
    delete w;
    // Withdraws the right before the next window opens. The registrations stay, so a greyed button
    // can now only be due to the right.
    concede(QStringLiteral("Obras-verrelatorio"), QStringLiteral("0"));
    w = abre();
    ASSERT_TRUE(w);
    for (CommandB *b : {w->Acoes, w->Relatorio2, w->PlanosSemanaisGlobal, w->PlanosSemanais, w->PlanosSemanaisP5, w->PlanosSemanaAnterior})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->UserControl12->isEnabled());
    // A command reached however it is refuses without the right.
    comMensagens({erTexto(6851)}, [&] {
        w->PlanosSemanaAnterior_Click();
        return 0;
    });
    EXPECT_TRUE(erVistos.empty());
}

TEST_F(ExecucoesRegistoTest, TheProductionReportPrintsOneLinePerWorkWithARecordAndMovesTheBar)
{
    frmControle *w = abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ObrasAssinaladas(), (QStringList{QStringLiteral("OB1"), QStringLiteral("OB2"), QStringLiteral("OB3")}));
    // The second work lost its record since the list was loaded.
    altera([](db::Database &base) { base.execute(fixtureDoor(), QStringLiteral("DELETE FROM Obras WHERE obra = 'OB2'")); });
    std::pair<int, int> barraNasCompras;
    // Notes where the bar stands at the moment the purchases are asked for, which the finished
    // list of steps could not tell.
    IndicadoresEmpresa::DefineCompras([&] {
        barraNasCompras = progresso.passos.back();
        return std::optional<IndicadoresEmpresa::Compras>();
    });
    w->ImprimeRelatorioOKR();
    EXPECT_EQ(barraNasCompras, std::make_pair(2, 5)) << "the bar moves on once the tenders' figures are in";
    ASSERT_EQ(erVistos.size(), 1u);
    EXPECT_EQ(erVistos[0].tipo, TipoER::Producao);
    // OB2 has no record and gets no line. OB3 carries no "$", because this report does not flag
    // its last line and is closed through Termina.
    EXPECT_EQ(erVistos[0].obras, (QStringList{QStringLiteral("OB1^"), QStringLiteral("OB3")})) << "the head once, at the first line";
    EXPECT_EQ(erVistos[0].directores, (QStringList{QStringLiteral("Ana"), QStringLiteral("Rui")}));
    EXPECT_TRUE(erVistos[0].terminado);
    EXPECT_EQ(erVistos[0].empresa.valorAdjPropostas, 1000.0);
    EXPECT_FALSE(erVistos[0].empresa.melhoriaClassificacao) << "not available, never 0";
    EXPECT_FALSE(erVistos[0].empresa.vgnPercentagem);
    // Five steps: one to start, one for the tenders' figures and one per listed work, OB2 included
    // although it has no record. The final 0 of 0 clears the bar.
    EXPECT_EQ(progresso.passos,
              (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {0, 0}}));
    EXPECT_EQ(ObraActual, QStringLiteral("OB3"));
    // The wait cursor must be gone once the run returns; one left behind would cover the whole
    // application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ExecucoesRegistoTest, TheMenusProductionReportChecksTheRightAndLoadsTheListWhenNoRegisterIsOpen)
{
    concede(QStringLiteral("Obras-verrelatorio"), QStringLiteral("0"));
    comMensagens({erTexto(6845)}, [] { return ExecucoesRegisto::ImprimeRelatorioOKRMenu(); });
    EXPECT_TRUE(erVistos.empty());
    // The refusal comes before the bar is first moved, so there is no step to undo.
    EXPECT_TRUE(progresso.passos.empty());

    concede(QStringLiteral("Obras-verrelatorio"), QStringLiteral("1"));
    // With no register open, the works have to come from the database.
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControle")).isEmpty());
    EXPECT_TRUE(ExecucoesRegisto::ImprimeRelatorioOKRMenu());
    ASSERT_EQ(erVistos.size(), 1u);
    EXPECT_EQ(erVistos[0].obras, (QStringList{QStringLiteral("OB1^"), QStringLiteral("OB2"), QStringLiteral("OB3")}));
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControle")).isEmpty()) << "no window loaded to find the works";

    // A list that cannot be loaded is said once, not taken for a list without works.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), QString());
    // The run above left its records and steps, which would hide whether this one added some.
    erVistos.clear();
    progresso.passos.clear();
    EXPECT_FALSE(comMensagens({erTexto(6136)}, [] { return ExecucoesRegisto::ImprimeRelatorioOKRMenu(); }));
    EXPECT_TRUE(erVistos.empty());
    EXPECT_TRUE(progresso.passos.empty());
    // Put back before the register is opened, as its list is read from this folder.
    defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);

    // With the register open, its rows as the user left them.
    frmControle *w = abre();
    ASSERT_TRUE(w);
    // A height of 0 hides the row, and a hidden work is left out of the report although its flag
    // is unchanged.
    w->MSFG->setRowHeight(linhaObra(*w, QStringLiteral("OB2")), 0);
    erVistos.clear();
    EXPECT_TRUE(ExecucoesRegisto::ImprimeRelatorioOKRMenu());
    ASSERT_EQ(erVistos.size(), 1u);
    EXPECT_EQ(erVistos[0].obras, (QStringList{QStringLiteral("OB1^"), QStringLiteral("OB3")}));
}

TEST_F(ExecucoesRegistoTest, EachPrintoutGoesOverTheVisibleFlaggedWorksInOneOrManyDocuments)
{
    struct Caso
    {
        TipoER tipo;
        QStringList escondidas;
        // One inner list for each document expected, in the order they are made.
        std::vector<QStringList> documentos;
    };
    const QString ob1 = QStringLiteral("OB1"), ob2 = QStringLiteral("OB2"), ob3 = QStringLiteral("OB3");
    // SemanaAnterior and Compras put all works in one document, the other two types make one per
    // work. With OB1 and OB2 hidden, OB3 is both first and last: "OB3^$".
    const Caso casos[] = {
        // The topmost flagged row hidden: the first visible one begins the document.
        {TipoER::SemanaAnterior, {ob1}, {{QStringLiteral("OB2^"), QStringLiteral("OB3$")}}},
        {TipoER::SemanaAnterior, {ob1, ob2}, {{QStringLiteral("OB3^$")}}},
        {TipoER::Compras, {ob2, ob3}, {{QStringLiteral("OB1^$")}}},
        {TipoER::Compras, {}, {{QStringLiteral("OB1^"), QStringLiteral("OB2"), QStringLiteral("OB3$")}}},
        {TipoER::PlanoDetalhado, {}, {{QStringLiteral("OB1^$")}, {QStringLiteral("OB2^$")}, {QStringLiteral("OB3^$")}}},
        {TipoER::CincoSemanas, {ob3}, {{QStringLiteral("OB1^$")}, {QStringLiteral("OB2^$")}}},
    };
    frmControle *w = abre();
    ASSERT_TRUE(w);
    const std::map<TipoER, CommandB *> botoes = {{TipoER::SemanaAnterior, w->PlanosSemanaAnterior},
                                               {TipoER::PlanoDetalhado, w->PlanosSemanais},
                                               {TipoER::CincoSemanas, w->PlanosSemanaisP5},
                                               {TipoER::Compras, w->Compras}};
    // One window serves all cases, so the records are cleared and each row is set either way,
    // hidden or shown, at every turn.
    for (const Caso &c : casos) {
        erVistos.clear();
        progresso.passos.clear();
        for (const QString &o : {ob1, ob2, ob3})
            w->MSFG->setRowHeight(linhaObra(*w, o), c.escondidas.contains(o) ? 0 : 240);
        CommandB *b = botoes.at(c.tipo);
        ASSERT_TRUE(b->isEnabled());
        // Sent as the button's signal and not as a call to the handler, so the connection between
        // them is checked too.
        emit b->Click(0);
        ASSERT_EQ(erVistos.size(), c.documentos.size()) << b->objectName().toStdString();
        for (std::size_t i = 0; i < erVistos.size(); ++i) {
            EXPECT_EQ(erVistos[i].tipo, c.tipo);
            EXPECT_EQ(erVistos[i].obras, c.documentos[i]) << b->objectName().toStdString();
            EXPECT_TRUE(erVistos[i].destruido);
        }
        // k works are left visible and the bar counts k + 1 steps. With one hidden, k is 2: 1 of
        // 3, 2 of 3, 3 of 3, then 0 of 0, which is k + 2 entries with the last real step at index
        // k.
        const int k = 3 - int(c.escondidas.size());
        ASSERT_EQ(int(progresso.passos.size()), k + 2);
        EXPECT_EQ(progresso.passos.front(), std::make_pair(1, k + 1));
        EXPECT_EQ(progresso.passos[std::size_t(k)], std::make_pair(k + 1, k + 1));
        EXPECT_EQ(progresso.passos.back(), std::make_pair(0, 0));
    }
}

TEST_F(ExecucoesRegistoTest, NoFlaggedWorkPrintsNothingAndSaysSo)
{
    frmControle *w = abre();
    ASSERT_TRUE(w);
    // The flags stay set; hiding the rows is enough to leave the run without works.
    for (const char *o : {"OB1", "OB2", "OB3"})
        w->MSFG->setRowHeight(linhaObra(*w, QString::fromLatin1(o)), 0);
    comMensagens({erTexto(6847)}, [&] {
        w->Compras_Click();
        return 0;
    });
    EXPECT_TRUE(erVistos.empty());
    // With no works the total is only the starting step, 1 of 1, and the bar is still cleared.
    EXPECT_EQ(progresso.passos, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
    progresso.passos.clear();
    comMensagens({erTexto(6847)}, [&] {
        w->ImprimeRelatorioOKR();
        return 0;
    });
    EXPECT_TRUE(erVistos.empty());
    // The production report's additional step for the company's figures does not appear when there
    // are no works.
    EXPECT_EQ(progresso.passos, (std::vector<std::pair<int, int>>{{1, 1}, {0, 0}}));
}

TEST_F(ExecucoesRegistoTest, AFailingWorkIsNamedAndDiscardsTheRunsOneDocumentOrIsSkipped)
{
    frmControle *w = abre();
    ASSERT_TRUE(w);
    erObraQueFalha = QStringLiteral("OB2");
    // The engine's own words go to the log; the user reads the cause in the interface language.
    const QString falha = erTexto(6846).arg(erObraQueFalha, erTexto(7606));
    // One message holds both parts: the work with its cause, then a closing line that differs
    // between a discarded document (6848) and a skipped work (6849).
    comMensagens({falha + QStringLiteral("\n") + erTexto(6848)}, [&] {
        w->Compras_Click();
        return 0;
    });
    ASSERT_EQ(erVistos.size(), 1u);
    // OB1 was recorded before OB2 threw. OB3 is not reached, since the one document is already
    // lost.
    EXPECT_EQ(erVistos[0].obras, QStringList{QStringLiteral("OB1^")}) << "never ended, so never printed";
    EXPECT_TRUE(erVistos[0].destruido);
    // The bar and the cursor are put back on the failing path as well.
    EXPECT_EQ(progresso.passos.back(), std::make_pair(0, 0));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    erVistos.clear();
    comMensagens({falha + QStringLiteral("\n") + erTexto(6849)}, [&] {
        w->PlanosSemanaisP5_Click();
        return 0;
    });
    // Three records although one work failed: the document for OB2 was made, and recorded, before
    // its printing threw, so its list of works is empty.
    ASSERT_EQ(erVistos.size(), 3u);
    EXPECT_EQ(erVistos[0].obras, QStringList{QStringLiteral("OB1^$")});
    EXPECT_TRUE(erVistos[1].obras.isEmpty());
    EXPECT_EQ(erVistos[2].obras, QStringList{QStringLiteral("OB3^$")}) << "the run goes on";

    erVistos.clear();
    comMensagens({falha + QStringLiteral("\n") + erTexto(6848)}, [&] {
        w->ImprimeRelatorioOKR();
        return 0;
    });
    ASSERT_EQ(erVistos.size(), 1u);
    // The document is dropped without Termina, although OB1 was already in it.
    EXPECT_FALSE(erVistos[0].terminado);
}

TEST_F(ExecucoesRegistoTest, TheGeneralReportShowsBothReportsThenMailsEachDirectorHisOwnWorks)
{
    // Registered before the window opens, otherwise Relatorio2 would be greyed.
    registaRelatorios();
    frmControle *w = abre();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->Relatorio2->isEnabled());
    // Queued in the order the user meets them: the general report, the production report for
    // everyone, then the question about the mail.
    esperaRelatorio(QStringLiteral("<p>geral</p>"));
    esperaRelatorio(QStringLiteral("<p>producao </p>"));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Enviar email para os Diretores de Obra?"));
    w->Relatorio2_Click();
    // Drained means that every window and message queued above did appear.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(enviados.empty());

    // Yes: Rui first, by ID, without an address: the sending says why and Ana still gets hers;
    // Zé, without works under planning control, gets nothing.
    esperaRelatorio(QStringLiteral("<p>geral</p>"));
    esperaRelatorio(QStringLiteral("<p>producao </p>"));
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Enviar email para os Diretores de Obra?"));
    // The start of the message that the recorded sender shows when it gets no address.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Não estão definidos"));
    w->Relatorio2_Click();
    EXPECT_TRUE(scriptedHost().drained());
    // Rui's sending is listed although it was refused, which shows that a refusal does not stop
    // the run before Ana.
    EXPECT_EQ(enviados, (std::vector<std::pair<QString, QString>>{{QStringLiteral("<p>producao Rui</p>"), QString()},
                                                                  {QStringLiteral("<p>producao Ana</p>"), QStringLiteral("ana@obras.pt")}}));
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControleRelatorioGeral")).isEmpty());

    // A production report that could not be made (it has said why): the general report is shown,
    // nothing is asked or sent.
    RelatoriosGestao::Servicos falha = RelatoriosGestao::Registados();
    // Only this service is replaced in the copy. An empty text is how a report that could not be
    // made is told.
    falha.producao = [](const QString &) { return QString(); };
    RelatoriosGestao::Define(falha);
    enviados.clear();
    // Only one window is queued: a second report or the question would meet no expectation.
    esperaRelatorio(QStringLiteral("<p>geral</p>"));
    w->Relatorio2_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(enviados.empty());
}

TEST_F(ExecucoesRegistoTest, TheWindowButtonsOpenTheirWindowsAndTheIndicatorsNeedAList)
{
    for (const char *forma : {"frmControleComprasAcoes", "frmControleMensalGlobal", "frmPlanosSemanalGlobal"})
        WindowRegistry::registerWindow(QString::fromLatin1(forma), QString(), WindowRegistry::Policy::New,
                                       [forma] { return new ChildWindow(QString::fromLatin1(forma)); });
    frmControle *w = abre();
    ASSERT_TRUE(w);
    w->Acoes_Click();
    const QList<ChildWindow *> tarefas = WindowRegistry::loaded(QStringLiteral("frmControleComprasAcoes"));
    ASSERT_EQ(tarefas.size(), 1);
    // The window is told to cover all works through this word in place of a code.
    EXPECT_EQ(tarefas[0]->property("obra").toString(), QStringLiteral("todas"));
    w->PlanosSemanaisGlobal_Click();
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmPlanosSemanalGlobal")).size(), 1);
    w->UserControl12_Click();
    const QList<ChildWindow *> indicadores = WindowRegistry::loaded(QStringLiteral("frmControleMensalGlobal"));
    ASSERT_EQ(indicadores.size(), 1);
    EXPECT_TRUE(indicadores[0]->isMaximized());
    // Removed so that the last check of this test can only find a window opened after the list was
    // emptied.
    delete indicadores[0];
    // Leaves the header row alone, which is how an empty list looks.
    w->MSFG->setRows(1);
    w->UserControl12_Click();
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmControleMensalGlobal")).isEmpty()) << "an empty list opens nothing";
}

TEST_F(ExecucoesRegistoTest, TheMenusFlaggedWorksAreTheRegistersReadFromTheWorksRecordsAlone)
{
    // The limits are given as own tables first, outside postings second.
    assinaladasComoORegisto({5, 13});
}

TEST_F(ExecucoesRegistoServidorTest, TheMenusFlaggedWorksAreTheRegistersReadFromTheWorksRecordsAlone)
{
    // Lower than without a server, where each statement counts; here several can travel in one
    // exchange.
    assinaladasComoORegisto({3, 7});
}

// On a server the menu's production report reads the flagged works' records, their plan links
// and directors, in the exchange of the list the works come from: a run that finds its
// connections in the pool costs the check of the control database's, that exchange and the
// user's settings (5 before, the records read in an exchange of their own).
TEST_F(ExecucoesRegistoServidorTest, TheMenusProductionReportReadsTheWorksRecordsInTheListsExchange)
{
    concede(QStringLiteral("Obras-verrelatorio"), QStringLiteral("1"));
    defineDefinicao(QStringLiteral("NomePastaDados"), QString());
    // A first run logs into the databases the run reads: the next finds them in the pool.
    EXPECT_TRUE(ExecucoesRegisto::ImprimeRelatorioOKRMenu());
    // Drops the record of the first run, so that the single document below is that of the measured
    // one.
    erVistos.clear();
    // Read after the first run, so that its logins are not counted.
    const quint64 antes = db::serverExchanges();
    EXPECT_TRUE(ExecucoesRegisto::ImprimeRelatorioOKRMenu());
    EXPECT_LE(db::serverExchanges() - antes, 4u);
    ASSERT_EQ(erVistos.size(), 1u);
    // The works come in the order of the own tables' list, OB3 first, and the directors must
    // follow that order and not that of the codes.
    EXPECT_EQ(erVistos[0].obras, (QStringList{QStringLiteral("OB3^"), QStringLiteral("OB2"), QStringLiteral("OB1")}));
    EXPECT_EQ(erVistos[0].directores, (QStringList{QStringLiteral("Rui"), QStringLiteral("Ana"), QStringLiteral("Ana")}));
}
