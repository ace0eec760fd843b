#include "app/files/FicheirosFixture.h"

#include "app/files/VerificaEstrutura.h"
#include "budget/quantities/FicheiroAutos.h"
#include "extraworks/JanelasTrabalhos.h"
#include "purchasing/JanelasCompras.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QFile>

#include <algorithm>

#include <set>

namespace {

// A budget file as an early version left it: the core tables without the fields later versions
// added to Artigos, no Medicoes, no comparison maps, Favoritos with short-text paths, and a
// Propriedades of five rows (or as many as asked, the last one holding the flag).
void estruturaCriaAntigo(const QString &caminho, int linhasPropriedades, const QString &bandeira = {})
{
    std::set<QString> acrescentados;
    for (const QStringList &grupo : EsquemaFicheiros::CamposAcrescentadosArtigos())
        for (const QString &c : grupo)
            acrescentados.insert(c.toLower());
    db::Database::createFile(caminho, [&](db::Database &novo) {
        for (db::TableDef t : EsquemaFicheiros::TabelasOrcamento()) {
            if (t.name == QLatin1String("Artigos"))
                std::erase_if(t.fields, [&](const db::FieldDef &f) { return acrescentados.count(f.name.toLower()) > 0; });
            if (t.name == QLatin1String("Actividades"))
                std::erase_if(t.fields, [](const db::FieldDef &f) {
                    return std::ranges::count(EsquemaFicheiros::CamposAcrescentadosActividades(), f.name) > 0;
                });
            novo.createTable(t);
        }
        db::TableDef favoritos;
        favoritos.name = QStringLiteral("Favoritos");
        favoritos.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("caminho"), 250, true),
                            db::FieldDef::text(QStringLiteral("ficheiro"), 250, true),
                            db::FieldDef::make(QStringLiteral("indice"), db::FieldType::Long, 0)};
        novo.createTable(favoritos);
        novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Favoritos (caminho, ficheiro, indice) VALUES ('0,012Desenhos/', 'planta.pdf', 4)"));
        for (int i = 1; i <= linhasPropriedades; ++i)
            novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"),
                         {i == linhasPropriedades && !bandeira.isEmpty() ? bandeira : QStringLiteral("p%1").arg(i)});
        novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Capitulo, Bold) VALUES (1, '1', 'Estrutura', 1, 1)"));
        novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Quantidade, Capitulo, Bold) VALUES (2, '1.1', 'Sapatas', 3.5, 2, 0)"));
        novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (ID, Nome) VALUES (1, 'geral')"));
        novo.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (Grupo, Nome, Unidade) VALUES (1, 'Betonagem', 'm3')"));
    });
}

QStringList estruturaCampos(db::Database &base, const QString &tabela)
{
    QStringList nomes;
    const std::optional<db::TableDef> def = base.tableDef(tabela);
    for (const db::FieldDef &f : def->fields)
        nomes << f.name;
    return nomes;
}

} // namespace

class EstruturaTest : public FicheirosJanelaTest
{
};

TEST_F(EstruturaTest, AnOlderFileGetsExactlyWhatItLacksAndKeepsItsRows)
{
    CaminhoOrcamento = dados.path(QStringLiteral("Antigo.bvx"));
    estruturaCriaAntigo(CaminhoOrcamento, 5);
    DbOrcamento = db::Database::open(CaminhoOrcamento);
    const QStringList tabelasAntes = DbOrcamento.tableNames();
    const QStringList camposAntes = estruturaCampos(DbOrcamento, QStringLiteral("Artigos"));
    const QStringList artigosAntes = linhasComoTexto(DbOrcamento, QStringLiteral("Artigos"));

    EXPECT_FALSE(VerificaEstrutura::VerificaEstruturaOrcamento());

    // Tables: the old ones and the missing ones, nothing else.
    QStringList esperadas = tabelasAntes;
    esperadas << QStringLiteral("Medicoes") << QStringLiteral("MargensCapitulos") << QStringLiteral("ControleConsultas");
    for (const db::TableDef &t : EsquemaFicheiros::TabelasMapasComparativos())
        esperadas << t.name;
    QStringList depois = DbOrcamento.tableNames();
    esperadas.sort(Qt::CaseInsensitive);
    depois.sort(Qt::CaseInsensitive);
    EXPECT_EQ(depois, esperadas);

    // Artigos: its fields first, then every group the upgrades add, in order.
    QStringList campos = camposAntes;
    for (const QStringList &grupo : EsquemaFicheiros::CamposAcrescentadosArtigos())
        campos << grupo;
    EXPECT_EQ(estruturaCampos(DbOrcamento, QStringLiteral("Artigos")), campos);
    const QStringList artigosDepois = linhasComoTexto(DbOrcamento, QStringLiteral("Artigos"));
    ASSERT_EQ(artigosDepois.size(), artigosAntes.size());
    for (int i = 0; i < artigosAntes.size(); ++i)
        EXPECT_TRUE(artigosDepois.at(i).startsWith(artigosAntes.at(i))) << artigosDepois.at(i).toStdString();

    // Actividades: its fields, then the long text; its row kept, without one.
    EXPECT_EQ(estruturaCampos(DbOrcamento, QStringLiteral("Actividades")),
              (QStringList{"ID", "Grupo", "Nome", "Unidade", "TextoLongo"}));
    EXPECT_EQ(linhasComoTexto(DbOrcamento, QStringLiteral("Actividades")).size(), 1);
    EXPECT_TRUE(DbOrcamento.scalar(QStringLiteral("SELECT TextoLongo FROM Actividades WHERE Nome = 'Betonagem'")).isNull());

    // Favoritos in the current layout, its row kept.
    EXPECT_FALSE(BasesDeDados::FavoritosFormatoAntigo(DbOrcamento));
    EXPECT_EQ(DbOrcamento.scalar(QStringLiteral("SELECT ficheiro FROM Favoritos")).toText(), QStringLiteral("planta.pdf"));

    // Propriedades: 5 rows become 16, 6 to 11 empty, 12 the flag (not locked), 13 to 16 empty.
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 16);
    EXPECT_EQ(PropriedadesOrcamento::Ler(DbOrcamento, 5).toText(), QStringLiteral("p5"));

    // A second pass finds nothing to do.
    const QStringList tabelas = DbOrcamento.tableNames();
    EXPECT_FALSE(VerificaEstrutura::VerificaEstruturaOrcamento());
    EXPECT_EQ(DbOrcamento.tableNames(), tabelas);
    EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), 16);
}

TEST_F(EstruturaTest, ThePropertiesTableGrowsOnlyFromTheLayoutsItKnows)
{
    const struct
    {
        int antes;
        int depois;
    } casos[] = {{5, 16}, {8, 8}, {11, 16}, {12, 16}, {16, 16}, {18, 18}};
    for (const auto &caso : casos) {
        CaminhoOrcamento = dados.path(QStringLiteral("Linhas%1.bvx").arg(caso.antes));
        estruturaCriaAntigo(CaminhoOrcamento, caso.antes);
        DbOrcamento = db::Database::open(CaminhoOrcamento);
        EXPECT_FALSE(VerificaEstrutura::VerificaEstruturaOrcamento()) << caso.antes;
        EXPECT_EQ(PropriedadesOrcamento::NumeroLinhas(DbOrcamento), caso.depois) << caso.antes;
        DbOrcamento.close();
    }
}

// Opening goes through the check; a locked file is opened read-only and left as it is.
TEST_F(EstruturaTest, OpeningUpgradesAnUnlockedFileAndLeavesALockedOneAlone)
{
    frmMain &m = arranca();
    const QString antigo = dados.path(QStringLiteral("Antigo.bvx"));
    estruturaCriaAntigo(antigo, 5);
    m.openfile(antigo);
    ASSERT_EQ(CaminhoOrcamento, antigo);
    EXPECT_TRUE(DbOrcamento.hasTable(QStringLiteral("Medicoes")));
    EXPECT_TRUE(DbOrcamento.hasField(QStringLiteral("Artigos"), QStringLiteral("planoidart")));
    EXPECT_FALSE(OrcamentoBloqueado);

    const QString bloqueado = dados.path(QStringLiteral("Bloqueado.bvx"));
    estruturaCriaAntigo(bloqueado, 12, QStringLiteral("True"));
    const QByteArray antes = conteudo(bloqueado);
    m.openfile(bloqueado);
    ASSERT_EQ(CaminhoOrcamento, bloqueado);
    EXPECT_TRUE(OrcamentoBloqueado);
    EXPECT_TRUE(DbOrcamento.isReadOnly());
    EXPECT_FALSE(DbOrcamento.hasTable(QStringLiteral("Medicoes")));
    EXPECT_TRUE(m.Menus->isChecked(QStringLiteral("mnuBloquearOrcamento")));
    m.mnuFileClose_Click();
    EXPECT_EQ(conteudo(bloqueado), antes);
}

// Opening judges a file by a budget's own tables before anything reads it or adds to it: a
// measurement file, an empty database and a budget whose first write was killed half-way are
// refused and left byte for byte as they were, and the open budget stays open.
TEST_F(EstruturaTest, AFileThatIsNotABudgetIsRefusedAndLeftAsItWas)
{
    frmMain &m = arranca();
    const QString aberto = CaminhoOrcamento;
    ASSERT_TRUE(DbOrcamento.isOpen());

    const QString autos = dados.path(QStringLiteral("Medicao.bvx"));
    db::Database::createFile(autos, [](db::Database &novo) {
        for (const db::TableDef &t : BasesDeDados::TabelasFicheiroAutos())
            novo.createTable(t);
    });
    const QString vazio = dados.path(QStringLiteral("Vazio.bvx"));
    db::Database::create(vazio).close();
    const QString meio = dados.path(QStringLiteral("Meio.bvx"));
    EXPECT_TRUE(killedAtStep("written", [&] {
        db::Database novo = db::Database::create(meio);
        novo.beginTrans();
        for (const db::TableDef &t : EsquemaFicheiros::TabelasOrcamento())
            novo.createTable(t);
        killHereIfAsked("written");
    }));

    for (const QString &caminho : {autos, vazio, meio}) {
        const QByteArray antes = conteudo(caminho);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(5650));
        m.openfile(caminho);
        EXPECT_EQ(CaminhoOrcamento, aberto) << caminho.toStdString();
        EXPECT_TRUE(DbOrcamento.isOpen());
        EXPECT_EQ(conteudo(caminho), antes) << caminho.toStdString();
        EXPECT_FALSE(db::Database::open(caminho, db::Database::Mode::ReadOnly).hasTable(QStringLiteral("Medicoes")));
    }
}

// The structure check runs once the price database is open: a budget that cannot be used for
// want of it is not changed. The file named is the price database, with why, and no repair of the
// budget is offered for it.
TEST_F(EstruturaTest, AnOlderBudgetIsNotChangedWhenThePriceDatabaseCannotOpen)
{
    frmMain &m = arranca();
    const QString antigo = dados.path(QStringLiteral("Antigo.bvx"));
    estruturaCriaAntigo(antigo, 5);
    const QByteArray antes = conteudo(antigo);
    const QString estragada = dados.path(QStringLiteral("Estragada.bdd"));
    {
        QFile f(estragada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a price database, only text long enough to pass for a header");
    }
    const struct
    {
        const char *nome;
        QString base;
        const char *razao;
    } casos[] = {
        {"missing", dados.path(QStringLiteral("Desaparecida.bdd")), "o ficheiro não existe"},
        {"damaged", estragada, "o ficheiro está danificado ou não é uma base de dados"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        DbBaseDados.close();
        CaminhoBaseDados = c.base;
        scriptedHost().expectOpenFile(antigo);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não foi possível abrir o ficheiro %1: %2.").arg(c.base, QString::fromUtf8(c.razao)));
        m.mnuFileOpen_Click();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_NE(CaminhoOrcamento, antigo);
        EXPECT_EQ(conteudo(antigo), antes);
    }
}

// A budget made by the program's own creator already has today's whole layout: opening it, and
// then every window that gives an older file what it lacks, writes nothing to it.
TEST_F(EstruturaTest, ANewBudgetIsNotChangedByOpeningItOrItsWindows)
{
    frmMain &m = arranca();
    registerPurchasingWindows();
    registerExtraWorksWindows();
    const QString novo = dados.path(QStringLiteral("Novo.bvx"));
    {
        const QString aberto = CaminhoOrcamento;
        CaminhoOrcamento = novo;
        BasesDeDados::CriarOrcamento();
        CaminhoOrcamento = aberto;
    }
    const QByteArray antes = conteudo(novo);
    m.openfile(novo);
    ASSERT_EQ(CaminhoOrcamento, novo);
    ASSERT_TRUE(WindowRegistry::find(QStringLiteral("frmArtigos")));
    EXPECT_EQ(conteudo(novo), antes) << "opened with its article list";
    for (const char *janela : {"frmMapasComparativos", "frmTrabalhosAMais", "frmActividades", "frmRecursos", "frmGrupos",
                               "frmPrecosDirectos", "frmResumo", "frmQuantidades", "frmCurvaABC"}) {
        SCOPED_TRACE(janela);
        ASSERT_TRUE(WindowRegistry::open(QString::fromLatin1(janela)));
        QCoreApplication::processEvents();
        EXPECT_EQ(conteudo(novo), antes);
    }
}

