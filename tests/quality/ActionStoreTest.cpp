#include "FixtureTarefas.h"

#include "quality/data/ActionStore.h"

#include <QFile>

namespace {

using ActionStore::Acao;
using ActionStore::Plano;

// Both action files made by their creators in the control folder.
class ActionStoreTest : public FixtureTarefas
{
protected:
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria})
            QualitySchema::CriaFicheiro(f, ficheiro(f));
    }

    static Acao acao(const QDate &dia, const QString &tipo, const QString &descricao)
    {
        Acao a;
        a.idData = dia;
        a.amTipo = tipo;
        a.idDescricao = descricao;
        return a;
    }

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
    s.Insere(acao(abril, QStringLiteral("AC"), QStringLiteral("antiga")));
    s.Insere(acao(maio, QStringLiteral("AP"), QStringLiteral("maio 1")));
    s.Insere(acao(maio, QStringLiteral("AC"), QStringLiteral("maio 2")));
    s.Insere(acao(maio, QStringLiteral("AM"), QStringLiteral("melhoria")));
    s.Insere(acao(maio, QString(), QStringLiteral("por completar")));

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
    a.veEficaz = QStringLiteral(" ");
    a.origem = QStringLiteral("Auditoria");
    a.id = s.Insere(a);
    ASSERT_GT(a.id, 0);
    ASSERT_EQ(s.Le(a.id), a);
    EXPECT_FALSE(ActionStore::DataDefinida(s.Le(a.id)->amData)); // the stored "no date"
    EXPECT_TRUE(ActionStore::DataDefinida(s.Le(a.id)->acData));

    // Another user changes the description; this user's change of the correction keeps it.
    ActionStore::Store outro(pasta, Ficheiro::Acoes);
    Acao deles = a;
    deles.idDescricao = QStringLiteral("Fissura na laje do piso 2");
    ASSERT_TRUE(outro.Actualiza(a, deles));
    Acao meu = a;
    meu.acResponsavel = QStringLiteral("Rui");
    ASSERT_TRUE(s.Actualiza(a, meu));
    const Acao lida = *s.Le(a.id);
    EXPECT_EQ(lida.idDescricao, deles.idDescricao);
    EXPECT_EQ(lida.acResponsavel, QStringLiteral("Rui"));

    // A row deleted meanwhile: the update says so, the delete removes nothing.
    EXPECT_EQ(outro.Elimina(a.id), 1);
    EXPECT_FALSE(s.Actualiza(lida, meu));
    EXPECT_EQ(s.Elimina(a.id), 0);
    EXPECT_FALSE(s.Le(a.id));
}

TEST_F(ActionStoreTest, NullsInTheFieldsNoWindowFillsReadAsEmpty)
{
    {
        db::Database f = db::Database::open(ficheiro(Ficheiro::Acoes));
        f.execute(QStringLiteral("INSERT INTO Acoes (Id_Data, am_tipo) VALUES (?, ?)"), {QDate(2025, 5, 1), QStringLiteral("AM")});
    }
    ActionStore::Store s(pasta, Ficheiro::Acoes);
    const std::vector<Acao> lista = s.Lista(Plano::Melhoria);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].acEmail, QString());
    EXPECT_EQ(lista[0].origem, QString());
    EXPECT_FALSE(ActionStore::DataDefinida(lista[0].veData));
}

TEST_F(ActionStoreTest, OrigemIsAddedOnceToAWritableActionPlanOnly)
{
    // An older action plan without the field.
    QFile::remove(ficheiro(Ficheiro::Acoes));
    QualitySchema::CriaFicheiro(Ficheiro::AcoesMelhoria, ficheiro(Ficheiro::Acoes));
    {
        ActionStore::Store s(pasta, Ficheiro::Acoes);
        EXPECT_FALSE(s.temOrigem());
        // Written without the field, read back without it.
        const qint64 id = s.Insere(acao(QDate(2025, 5, 3), QStringLiteral("AC"), QStringLiteral("x")));
        EXPECT_EQ(s.Le(id)->origem, QString());
    }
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
    EXPECT_FALSE(QFile::exists(ficheiro(Ficheiro::AcoesMelhoria)));
}

} // namespace
