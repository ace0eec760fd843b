/*
 * Exercises the store that reads and writes one action file, the model that turns actions into
 * coloured register lines, and the start-up check on the non-conformity count. The fixture creates
 * both action files before a store test runs, and the test then opens one or more stores on the
 * same folder. Rows go in through Insere and come back through Le or Lista; a test goes to the
 * database directly only to plant a row with unfilled fields. The register test needs no files: it
 * builds its actions in memory and passes a fixed today, so its result does not depend on the
 * clock.
 */
#include "FixtureTarefas.h"

#include "quality/data/ActionRegisterModel.h"
#include "quality/data/ActionStore.h"
#include "support/Fixture.h"

#include <QFile>

namespace {

using ActionStore::Acao;
using ActionStore::Plano;

// Both action files made by their creators in the control folder.
class ActionStoreTest : public FixtureTarefas
{
protected:
    // GoogleTest makes a new fixture object and calls this before each TEST_F. The override has to
    // call the base version itself, since C++ does not do that for virtual functions.
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria})
            QualitySchema::CriaFicheiro(f, ficheiro(f));
    }

    // Fills only the day, type and description; the other fields keep their defaults and the Id
    // comes later from Insere. An empty type is allowed and gives an action that belongs to
    // neither typed plan.
    static Acao acao(const QDate &dia, const QString &tipo, const QString &descricao)
    {
        Acao a;
        a.idData = dia;
        a.amTipo = tipo;
        a.idDescricao = descricao;
        return a;
    }

    // Keeps the order of the list, so one comparison checks both which actions came back and in
    // what sequence.
    static QStringList descricoes(const std::vector<Acao> &lista)
    {
        QStringList d;
        for (const Acao &a : lista)
            d << a.idDescricao;
        return d;
    }
};

TEST_F(ActionStoreTest, PlansListTheirTypesNewestDayFirstAndHigherIdFirstWithinADay)
{
    ActionStore::Store s(pasta, Ficheiro::Acoes);
    const QDate maio(2025, 5, 2), abril(2025, 4, 20);
    // The insertion order of the first three rows is antiga, maio 1, maio 2. The plan is expected
    // in exactly the reverse order, so a list in insertion order would fail.
    s.Insere(acao(abril, QStringLiteral("AC"), QStringLiteral("antiga")));
    s.Insere(acao(maio, QStringLiteral("AP"), QStringLiteral("maio 1")));
    s.Insere(acao(maio, QStringLiteral("AC"), QStringLiteral("maio 2")));
    s.Insere(acao(maio, QStringLiteral("AM"), QStringLiteral("melhoria")));
    s.Insere(acao(maio, QString(), QStringLiteral("por completar")));

    // AC and AP share one plan and AM has its own: 3 rows plus 1. The row without a type appears
    // only under Todas, which brings the total to 5.
    EXPECT_EQ(descricoes(s.Lista(Plano::CorretivasPreventivas)), (QStringList{"maio 2", "maio 1", "antiga"}));
    EXPECT_EQ(descricoes(s.Lista(Plano::Melhoria)), QStringList{"melhoria"});
    EXPECT_EQ(descricoes(s.Lista(Plano::Todas)).size(), 5);
    EXPECT_EQ(s.Conta(), 5);
}

TEST_F(ActionStoreTest, EveryFieldRoundTripsAndAnUpdateWritesOnlyWhatChanged)
{
    ActionStore::Store s(pasta, Ficheiro::Acoes);
    Acao a = acao(QDate(2025, 5, 10), QStringLiteral("AC"), QStringLiteral("Fissura na laje"));
    a.idProcesso = QStringLiteral("PR05");
    a.acData = QDate(2025, 5, 12);
    // A single blank, not an empty text. The register test further down expects such a blank to
    // leave the action unclosed.
    a.veEficaz = QStringLiteral(" ");
    a.origem = QStringLiteral("Auditoria");
    // The new Id is kept in `a`, which from here on serves to find the row and as the "as first
    // read" side of the updates.
    a.id = s.Insere(a);
    ASSERT_GT(a.id, 0);
    ASSERT_EQ(s.Le(a.id), a);
    EXPECT_FALSE(ActionStore::DataDefinida(s.Le(a.id)->amData)); // the stored "no date"
    EXPECT_TRUE(ActionStore::DataDefinida(s.Le(a.id)->acData));

    // Another user changes the description; this user's change of the correction keeps it.
    ActionStore::Store outro(pasta, Ficheiro::Acoes);
    Acao deles = a;
    deles.idDescricao = QStringLiteral("Fissura na laje do piso 2");
    // Actualiza takes the record as it was read and the record as it should be, and writes the
    // difference between them. Here that is the description alone.
    ASSERT_TRUE(outro.Actualiza(a, deles).saved());
    Acao meu = a;
    meu.acResponsavel = QStringLiteral("Rui");
    // By now `a` is out of date, since it still holds the old description. As `a` and `meu` agree
    // on that field it is not part of the write, and the other connection's text stays.
    ASSERT_TRUE(s.Actualiza(a, meu).saved());
    const Acao lida = *s.Le(a.id);
    EXPECT_EQ(lida.idDescricao, deles.idDescricao);
    EXPECT_EQ(lida.acResponsavel, QStringLiteral("Rui"));
    // The same field changed by both: the second is refused with what is stored.
    Acao tambem = a;
    tambem.idDescricao = QStringLiteral("Fissura no pilar");
    // Read: "Fissura na laje". Wanted: "Fissura no pilar". Stored by now: "Fissura na laje do piso
    // 2". The field to be changed no longer holds what was read, so the answer is Conflict,
    // `stored` carries the text in the file, and the row is left as it was.
    const db::SaveResult recusa = s.Actualiza(a, tambem);
    EXPECT_EQ(recusa.outcome, db::SaveResult::Outcome::Conflict);
    EXPECT_EQ(recusa.stored.toText(), deles.idDescricao);
    EXPECT_EQ(s.Le(a.id)->idDescricao, deles.idDescricao);

    // A row deleted meanwhile: the update says so, the delete removes nothing.
    EXPECT_EQ(outro.Elimina(a.id), 1);
    // `lida` and `meu` differ in the description, so there is something to write and the missing
    // row is noticed. Gone is kept apart from Conflict because no stored value is left to show.
    EXPECT_EQ(s.Actualiza(lida, meu).outcome, db::SaveResult::Outcome::Gone);
    EXPECT_EQ(s.Elimina(a.id), 0);
    EXPECT_FALSE(s.Le(a.id));
}

TEST_F(ActionStoreTest, NullsInTheFieldsNoWindowFillsReadAsEmpty)
{
    {
        // The block ends this direct connection before the store opens the same file.
        db::Database f = db::Database::open(ficheiro(Ficheiro::Acoes));
        f.execute(fixtureDoor(), QStringLiteral("INSERT INTO Acoes (Id_Data, am_tipo) VALUES (?, ?)"), {QDate(2025, 5, 1), QStringLiteral("AM")});
    }
    ActionStore::Store s(pasta, Ficheiro::Acoes);
    const std::vector<Acao> lista = s.Lista(Plano::Melhoria);
    // An ASSERT, because indexing an empty vector below would be undefined behaviour.
    ASSERT_EQ(lista.size(), 1u);
    // Qt treats a null QString and an empty one as equal, so this checks for no text and not for
    // isNull().
    EXPECT_EQ(lista[0].acEmail, QString());
    EXPECT_EQ(lista[0].origem, QString());
    EXPECT_FALSE(ActionStore::DataDefinida(lista[0].veData));
}

TEST_F(ActionStoreTest, OrigemIsAddedOnceToAWritableActionPlanOnly)
{
    // An older action plan without the field.
    QFile::remove(ficheiro(Ficheiro::Acoes));
    // The non-conformity layout has no origem field, so creating it under the action plan's path
    // gives a file of the older shape. The blocks below destroy each store before the permissions
    // change or the next one opens.
    QualitySchema::CriaFicheiro(Ficheiro::AcoesMelhoria, ficheiro(Ficheiro::Acoes));
    {
        ActionStore::Store s(pasta, Ficheiro::Acoes);
        EXPECT_FALSE(s.temOrigem());
        // Written without the field, read back without it.
        const qint64 id = s.Insere(acao(QDate(2025, 5, 3), QStringLiteral("AC"), QStringLiteral("x")));
        EXPECT_EQ(s.Le(id)->origem, QString());
    }
    // Takes away the owner's write permission. Under Unix the superuser can write regardless, so
    // this part needs an ordinary user.
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner);
    {
        ActionStore::Store s(pasta, Ficheiro::Acoes);
        EXPECT_TRUE(s.soLeitura());
        EXPECT_FALSE(s.GaranteOrigem());
        EXPECT_FALSE(s.temOrigem());
    }
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        ActionStore::Store s(pasta, Ficheiro::Acoes);
        // The result tells whether the field was added by this call: false on the read-only file,
        // true here, false again on the next opening. A false alone does not tell "could not" from
        // "already there"; temOrigem does.
        EXPECT_TRUE(s.GaranteOrigem());
        EXPECT_TRUE(s.temOrigem());
    }
    ActionStore::Store s(pasta, Ficheiro::Acoes);
    EXPECT_TRUE(s.temOrigem());
    EXPECT_FALSE(s.GaranteOrigem()); // the second opening adds nothing
    // The non-conformity file never gets it.
    EXPECT_FALSE(ActionStore::Store(pasta, Ficheiro::AcoesMelhoria).temOrigem());
}

TEST_F(ActionStoreTest, AMissingFileIsTheLayersErrorAndNotCreated)
{
    QFile::remove(ficheiro(Ficheiro::AcoesMelhoria));
    EXPECT_ANY_THROW(ActionStore::Store(pasta, Ficheiro::AcoesMelhoria));
    // Checked after the throw, because an opener that left a new file behind while failing would
    // still pass the line above.
    EXPECT_FALSE(QFile::exists(ficheiro(Ficheiro::AcoesMelhoria)));
}

} // namespace

namespace {

using EstadoAcao = ActionRegisterModel::Estado;
using ActionRegisterModel::Regras;

TEST(ActionRegisterModel, StagesColoursAndOrderOfBothRegisters)
{
    // With a fixed today the limit can be tested to the day: ontem is overdue, hoje is still in
    // time.
    const QDate hoje(2025, 5, 10), ontem(2025, 5, 9), sem = ActionStore::SemData();
    // One action and what it must show. An empty `texto` means no text colour of its own, and the
    // two backgrounds cover the two registers.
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
    // The implementation date outweighs the correction date, and "N" closes the action even with
    // an overdue verification. Verification due on 10 May with today 10 May is in time; due on 9
    // May, or without a date, it is lacking. The cases stand in stage order, so the action plan's
    // grouping leaves them in place and index i matches in both registers.
    const std::vector<Caso> casos = {
        {"aberta", sem, sem, sem, "", EstadoAcao::Aberta, branco, branco, std::nullopt, false},
        {"corrigida", ontem, sem, sem, " ", EstadoAcao::Corrigida, QColor(170, 230, 230), QColor(240, 240, 220), std::nullopt, false},
        {"implementada, verificar hoje", ontem, ontem, hoje, "", EstadoAcao::Implementada, cinza, cinza, std::nullopt, false},
        {"verificacao vencida", sem, ontem, ontem, "", EstadoAcao::VerificacaoEmFalta, cinza, cinza, QColor(255, 0, 0), false},
        {"sem data de verificacao", sem, ontem, sem, "", EstadoAcao::VerificacaoEmFalta, cinza, cinza, QColor(255, 0, 0), false},
        {"fechada com N e vencida", ontem, ontem, ontem, "N", EstadoAcao::Fechada, fechada, fechada, QColor(0, 0, 0), true},
    };
    std::vector<ActionStore::Acao> acoes;
    for (const Caso &c : casos) {
        ActionStore::Acao a;
        a.idDescricao = QString::fromLatin1(c.nome);
        a.acData = c.ac;
        a.amData = c.am;
        a.veData = c.ve;
        a.veEficaz = QString::fromLatin1(c.eficaz);
        acoes.push_back(a);
    }
    for (const Regras regras : {Regras::PlanoAcoes, Regras::NaoConformidades}) {
        const auto linhas = ActionRegisterModel::Linhas(acoes, regras, hoje);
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
    std::vector<ActionStore::Acao> mesmas(3);
    for (int i = 0; i < 3; ++i)
        mesmas[size_t(i)].id = 30 - i;
    // Only Id 30 becomes corrected. The action plan puts it behind the open ones, giving 29, 28,
    // 30, while the non-conformities stay at 30, 29, 28.
    mesmas[0].acData = ontem;
    const auto ids = [&](Regras regras) {
        std::vector<qint64> r;
        for (const auto &l : ActionRegisterModel::Linhas(mesmas, regras, hoje))
            r.push_back(l.acao.id);
        return r;
    };
    EXPECT_EQ(ids(Regras::PlanoAcoes), (std::vector<qint64>{29, 28, 30}));
    EXPECT_EQ(ids(Regras::NaoConformidades), (std::vector<qint64>{30, 29, 28}));
    // The same stage has a different number in each register, so a code means nothing without the
    // rules it was made with.
    EXPECT_EQ(ActionRegisterModel::Codigo(EstadoAcao::Fechada, Regras::PlanoAcoes), 5);
    EXPECT_EQ(ActionRegisterModel::Codigo(EstadoAcao::Fechada, Regras::NaoConformidades), 4);
}

} // namespace

namespace {

TEST_F(ActionStoreTest, TheStartUpMarkComparesTheCountWithTheLastOneSeen)
{
    EXPECT_FALSE(ActionStore::NaoConformidadesMudaram(pasta)); // none, none seen
    ActionStore::Store(pasta, Ficheiro::AcoesMelhoria).Insere(acao(QDate(2025, 1, 1), QStringLiteral("AM"), QStringLiteral("NC")));
    EXPECT_TRUE(ActionStore::NaoConformidadesMudaram(pasta));
    defineDefinicao(QStringLiteral("ultimonumeroacoesmelhoria"), QStringLiteral("1"));
    EXPECT_FALSE(ActionStore::NaoConformidadesMudaram(pasta));
    // The mark is 1 at this point, so counting a missing file as zero rows would report a change.
    // The expected answer is no change, and no exception either, although the store's constructor
    // throws for the same file.
    QFile::remove(ficheiro(Ficheiro::AcoesMelhoria));
    EXPECT_FALSE(ActionStore::NaoConformidadesMudaram(pasta));
}

} // namespace
