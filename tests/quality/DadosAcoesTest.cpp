/*
 * Checks how actions are stored in the two action files, how the register model gives them a
 * stage, colours and order, and when the non-conformity count is reported as changed. Tests on the
 * fixture start from newly created files and work through Acoes objects opened on the same folder;
 * two such objects at once play two users. An update compares the record first read with the one
 * wanted, so these tests keep the early copy `a` and reuse it after the row has moved on. The
 * model test is separate from the files and works on actions built in memory with a fixed date.
 */
#include "FixtureTarefas.h"

#include "quality/data/ModeloRegistoAcoes.h"
#include "quality/data/DadosAcoes.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

using DadosAcoes::Acao;
using DadosAcoes::Plano;

// Both action files made by their creators in the control folder.
class DadosAcoesTest : public FixtureTarefas
{
protected:
    // Runs before each TEST_F. The base part comes first, and then both files are created, so a
    // test that needs one missing or in another shape has to remove it itself.
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria})
            EsquemaQualidade::CriaFicheiro(f, ficheiro(f));
    }

    // Shortens the tests to the three fields that decide plan, order and identification in a list.
    // Whatever else a test needs is set on the returned copy.
    static Acao acao(const QDate &dia, const QString &tipo, const QString &descricao)
    {
        Acao a;
        a.idData = dia;
        a.amTipo = tipo;
        a.idDescricao = descricao;
        return a;
    }

    // Reduces a list to its descriptions in the same order, which makes a wrong order readable in
    // the failure message.
    static QStringList descricoes(const std::vector<Acao> &lista)
    {
        QStringList d;
        for (const Acao &a : lista)
            d << a.idDescricao;
        return d;
    }
};

TEST_F(DadosAcoesTest, PlansListTheirTypesNewestDayFirstAndHigherIdFirstWithinADay)
{
    DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
    const QDate maio(2025, 5, 2), abril(2025, 4, 20);
    // The April row goes in first and the May rows after it, so days and Ids both rise with
    // insertion. The expected list falls in both: maio 2, maio 1, antiga.
    s.Insere(acao(abril, QStringLiteral("AC"), QStringLiteral("antiga")));
    s.Insere(acao(maio, QStringLiteral("AP"), QStringLiteral("maio 1")));
    s.Insere(acao(maio, QStringLiteral("AC"), QStringLiteral("maio 2")));
    s.Insere(acao(maio, QStringLiteral("AM"), QStringLiteral("melhoria")));
    // Without a type the action is in neither the corrective and preventive plan nor the
    // improvement plan, yet it still counts in the total.
    s.Insere(acao(maio, QString(), QStringLiteral("por completar")));

    EXPECT_EQ(descricoes(s.Lista(Plano::CorretivasPreventivas)), (QStringList{"maio 2", "maio 1", "antiga"}));
    EXPECT_EQ(descricoes(s.Lista(Plano::Melhoria)), QStringList{"melhoria"});
    EXPECT_EQ(descricoes(s.Lista(Plano::Todas)).size(), 5);
    EXPECT_EQ(s.Conta(), 5);
    // The static form takes folder and file and needs no object from the caller; it has to agree
    // with the count of the open one.
    EXPECT_EQ(DadosAcoes::Acoes::Conta(pasta, Ficheiro::Acoes), 5);
}

TEST_F(DadosAcoesTest, EveryFieldRoundTripsAndAnUpdateWritesOnlyWhatChanged)
{
    DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
    Acao a = acao(QDate(2025, 5, 10), QStringLiteral("AC"), QStringLiteral("Fissura na laje"));
    a.idProcesso = QStringLiteral("PR05");
    a.acData = QDate(2025, 5, 12);
    a.veEficaz = QStringLiteral(" ");
    a.origem = QStringLiteral("Auditoria");
    // Storing the Id in the local copy matters twice: the comparison with the row read back
    // includes it or not without harm, and the updates below find the row through it.
    a.id = s.Insere(a);
    ASSERT_GT(a.id, 0);
    // Le gives an empty result when the row is missing, so this ASSERT also guards the
    // dereferences that follow.
    ASSERT_EQ(s.Le(a.id), a);
    EXPECT_FALSE(DadosAcoes::DataDefinida(s.Le(a.id)->amData)); // the stored "no date"
    EXPECT_TRUE(DadosAcoes::DataDefinida(s.Le(a.id)->acData));

    // Another user changes the description; this user's change of the correction keeps it.
    DadosAcoes::Acoes outro(pasta, Ficheiro::Acoes);
    Acao deles = a;
    deles.idDescricao = QStringLiteral("Fissura na laje do piso 2");
    // Only the description differs between `a` and `deles`, so that is the one field this write is
    // about.
    ASSERT_TRUE(outro.Actualiza(a, deles).saved());
    Acao meu = a;
    meu.acResponsavel = QStringLiteral("Rui");
    // `a` is deliberately not read again. The old description is in both `a` and `meu`, so it does
    // not count as a change and cannot overwrite the newer text; only acResponsavel is written.
    ASSERT_TRUE(s.Actualiza(a, meu).saved());
    const Acao lida = *s.Le(a.id);
    EXPECT_EQ(lida.idDescricao, deles.idDescricao);
    EXPECT_EQ(lida.acResponsavel, QStringLiteral("Rui"));
    // The same field changed by both: the second is refused with what is stored.
    Acao tambem = a;
    tambem.idDescricao = QStringLiteral("Fissura no pilar");
    // `a` says "Fissura na laje" but the file now says "Fissura na laje do piso 2". Writing
    // "Fissura no pilar" would lose the other user's text, so the result is Conflict with that
    // text in `stored`, and the next read shows the row unchanged.
    const db::SaveResult recusa = s.Actualiza(a, tambem);
    EXPECT_EQ(recusa.outcome, db::SaveResult::Outcome::Conflict);
    EXPECT_EQ(recusa.stored.toText(), deles.idDescricao);
    EXPECT_EQ(s.Le(a.id)->idDescricao, deles.idDescricao);

    // A row deleted meanwhile: the update says so, the delete removes nothing.
    EXPECT_EQ(outro.Elimina(a.id), 1);
    // The two records differ in the description, so this is a real write that meets no row. It
    // must report Gone and must not put the row back, which the last read confirms.
    EXPECT_EQ(s.Actualiza(lida, meu).outcome, db::SaveResult::Outcome::Gone);
    EXPECT_EQ(s.Elimina(a.id), 0);
    EXPECT_FALSE(s.Le(a.id));
}

TEST_F(DadosAcoesTest, NullsInTheFieldsNoWindowFillsReadAsEmpty)
{
    {
        db::Database f = db::Database::open(ficheiro(Ficheiro::Acoes));
        // Names two fields only, so the ones checked below get no value from this insert. The day
        // and the type are needed for the row to be listed in the improvement plan.
        f.execute(fixtureDoor(), QStringLiteral("INSERT INTO Acoes (Id_Data, am_tipo) VALUES (?, ?)"), {QDate(2025, 5, 1), QStringLiteral("AM")});
    }
    DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
    const std::vector<Acao> lista = s.Lista(Plano::Melhoria);
    // Stops the test when the row is not listed, since lista[0] would then be out of range.
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].acEmail, QString());
    EXPECT_EQ(lista[0].origem, QString());
    // A missing date counts as not defined, just like the "no date" value the store writes itself.
    EXPECT_FALSE(DadosAcoes::DataDefinida(lista[0].veData));
}

TEST_F(DadosAcoesTest, OrigemIsAddedOnceToAWritableActionPlanOnly)
{
    // An older action plan without the field.
    QFile::remove(ficheiro(Ficheiro::Acoes));
    // Both layouts are close enough for the store to open this file as an action plan; what it
    // lacks is origem. Insere and Le therefore have to work with or without that field.
    EsquemaQualidade::CriaFicheiro(Ficheiro::AcoesMelhoria, ficheiro(Ficheiro::Acoes));
    {
        DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
        EXPECT_FALSE(s.temOrigem());
        // Written without the field, read back without it.
        const qint64 id = s.Insere(acao(QDate(2025, 5, 3), QStringLiteral("AC"), QStringLiteral("x")));
        EXPECT_EQ(s.Le(id)->origem, QString());
    }
    // Set while no store is open, so that the next one meets the file as read-only when it opens
    // it.
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner);
    {
        DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
        EXPECT_TRUE(s.soLeitura());
        // On a read-only file the request is declined with false instead of an exception, and the
        // field is still missing afterwards.
        EXPECT_FALSE(s.GaranteOrigem());
        EXPECT_FALSE(s.temOrigem());
    }
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
        // True means that this call added the field. The object sees it at once through temOrigem,
        // without being opened again.
        EXPECT_TRUE(s.GaranteOrigem());
        EXPECT_TRUE(s.temOrigem());
    }
    DadosAcoes::Acoes s(pasta, Ficheiro::Acoes);
    EXPECT_TRUE(s.temOrigem());
    EXPECT_FALSE(s.GaranteOrigem()); // the second opening adds nothing
    // The non-conformity file never gets it.
    EXPECT_FALSE(DadosAcoes::Acoes(pasta, Ficheiro::AcoesMelhoria).temOrigem());
}

TEST_F(DadosAcoesTest, AMissingFileIsTheLayersErrorAndNotCreated)
{
    QFile::remove(ficheiro(Ficheiro::AcoesMelhoria));
    // The constructor itself reports the missing file, so no half-open object reaches the caller.
    EXPECT_ANY_THROW(DadosAcoes::Acoes(pasta, Ficheiro::AcoesMelhoria));
    EXPECT_FALSE(QFile::exists(ficheiro(Ficheiro::AcoesMelhoria)));
}

} // namespace

namespace {

using EstadoAcao = ModeloRegistoAcoes::Estado;
using ModeloRegistoAcoes::Regras;

TEST(ModeloRegistoAcoes, StagesColoursAndOrderOfBothRegisters)
{
    const QDate hoje(2025, 5, 10), ontem(2025, 5, 9), sem = DadosAcoes::SemData();
    // Expected look of one action in both registers. `fundoPlano` and `fundoNC` differ for the
    // corrected stage alone; `texto` without a value means that the line sets no text colour.
    struct Caso
    {
        const char *nome;
        QDate ac, am, ve;
        const char *eficaz;
        EstadoAcao estado;
        QColor fundoPlano, fundoNC;
        std::optional<QColor> texto;
        bool riscado;
    };
    const QColor branco(255, 255, 255), cinza(200, 200, 200), fechada(160, 160, 160);
    // Read from the top, the dates move an action on: none is open, a correction is corrected, an
    // implementation is implemented until its verification day has passed or is missing. An answer
    // in `eficaz` then closes it whatever the dates; the blank in the second case is no answer.
    // The red text belongs to the lacking verification and the strike-through to the closed stage.
    const std::vector<Caso> casos = {
        {"aberta", sem, sem, sem, "", EstadoAcao::Aberta, branco, branco, std::nullopt, false},
        {"corrigida", ontem, sem, sem, " ", EstadoAcao::Corrigida, QColor(170, 230, 230), QColor(240, 240, 220), std::nullopt, false},
        {"implementada, verificar hoje", ontem, ontem, hoje, "", EstadoAcao::Implementada, cinza, cinza, std::nullopt, false},
        {"verificacao vencida", sem, ontem, ontem, "", EstadoAcao::VerificacaoEmFalta, cinza, cinza, QColor(255, 0, 0), false},
        {"sem data de verificacao", sem, ontem, sem, "", EstadoAcao::VerificacaoEmFalta, cinza, cinza, QColor(255, 0, 0), false},
        {"fechada com N e vencida", ontem, ontem, ontem, "N", EstadoAcao::Fechada, fechada, fechada, QColor(0, 0, 0), true},
    };
    std::vector<DadosAcoes::Acao> acoes;
    for (const Caso &c : casos) {
        DadosAcoes::Acao a;
        a.idDescricao = QString::fromLatin1(c.nome);
        a.acData = c.ac;
        a.amData = c.am;
        a.veData = c.ve;
        a.veEficaz = QString::fromLatin1(c.eficaz);
        acoes.push_back(a);
    }
    for (const Regras regras : {Regras::PlanoAcoes, Regras::NaoConformidades}) {
        const auto linhas = ModeloRegistoAcoes::Linhas(acoes, regras, hoje);
        // The sizes must match before linhas[i] is used below.
        ASSERT_EQ(linhas.size(), casos.size());
        for (size_t i = 0; i < casos.size(); ++i) {
            const Caso &c = casos[i];
            const auto &l = linhas[i];
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(l.acao.idDescricao, QString::fromLatin1(c.nome));
            EXPECT_EQ(l.estado, c.estado);
            EXPECT_EQ(l.fundo, regras == Regras::PlanoAcoes ? c.fundoPlano : c.fundoNC);
            EXPECT_EQ(l.texto, c.texto);
            EXPECT_EQ(l.riscado, c.riscado);
        }
    }
    // The action plan groups open before corrected keeping the read order (newest day, then the
    // higher Id, as the store lists) within a stage; the non-conformities keep the read order.
    std::vector<DadosAcoes::Acao> mesmas(3);
    // Gives Ids 30, 29, 28, the falling order in which the store lists actions of one day.
    for (int i = 0; i < 3; ++i)
        mesmas[size_t(i)].id = 30 - i;
    mesmas[0].acData = ontem;
    const auto ids = [&](Regras regras) {
        std::vector<qint64> r;
        for (const auto &l : ModeloRegistoAcoes::Linhas(mesmas, regras, hoje))
            r.push_back(l.acao.id);
        return r;
    };
    // Id 30 is the corrected one and moves behind the two open ones, which keep 29 before 28. A
    // sort that did not keep the read order within a stage could swap them.
    EXPECT_EQ(ids(Regras::PlanoAcoes), (std::vector<qint64>{29, 28, 30}));
    EXPECT_EQ(ids(Regras::NaoConformidades), (std::vector<qint64>{30, 29, 28}));
    // Closed is 5 in one register and 4 in the other, so codes of the two must not be compared
    // with each other.
    EXPECT_EQ(ModeloRegistoAcoes::Codigo(EstadoAcao::Fechada, Regras::PlanoAcoes), 5);
    EXPECT_EQ(ModeloRegistoAcoes::Codigo(EstadoAcao::Fechada, Regras::NaoConformidades), 4);
}

} // namespace

namespace {

TEST_F(DadosAcoesTest, TheStartUpMarkComparesTheCountWithTheLastOneSeen)
{
    EXPECT_FALSE(DadosAcoes::NaoConformidadesMudaram(pasta)); // none, none seen
    // The temporary object is destroyed at the end of this statement, before the count is checked.
    DadosAcoes::Acoes(pasta, Ficheiro::AcoesMelhoria).Insere(acao(QDate(2025, 1, 1), QStringLiteral("AM"), QStringLiteral("NC")));
    EXPECT_TRUE(DadosAcoes::NaoConformidadesMudaram(pasta));
    // Records one action as seen. The file also holds one, so the check that follows finds no
    // difference.
    defineDefinicao(QStringLiteral("ultimonumeroacoesmelhoria"), QStringLiteral("1"));
    EXPECT_FALSE(DadosAcoes::NaoConformidadesMudaram(pasta));
    QFile::remove(ficheiro(Ficheiro::AcoesMelhoria));
    // A missing file is no change, even though the recorded number is 1 and not 0.
    EXPECT_FALSE(DadosAcoes::NaoConformidadesMudaram(pasta));
}

} // namespace
