/*
 * Gives each storage test a temporary folder with the application's path globals pointing into it,
 * plus the data and checks the tests share. SetUp only sets paths and language; the files come
 * into being when a test calls criarBaseDados and then criarOrcamentoComoNovo, in that order.
 * preencherOrcamento then fills whichever budget handle it is given.
 */
#include "FicheirosTeste.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "storage/BasesDeDados.h"
#include "support/Fixture.h"

#include <QFile>

void FicheirosTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    Linguagens2::CarregaTextos();
    // The templates for language 2 are in English, as are the message fragments the tests expect,
    // so the value is set again for each test.
    IdiomaActual = 2;
    OrcamentoBloqueado = false;
    CaminhoBaseDados = pasta.path(QStringLiteral("precos.bdd"));
    CaminhoOrcamento = pasta.path(QStringLiteral("obra.bvx"));
}

void FicheirosTeste::TearDown()
{
    // The handles are globals and outlive the fixture, while pasta is destroyed only after
    // TearDown, so both files are closed while their folder still exists.
    DbOrcamento.close();
    DbBaseDados.close();
    DbOrcamento = db::Database();
    DbBaseDados = db::Database();
    CaminhoOrcamento.clear();
    CaminhoBaseDados.clear();
    OrcamentoBloqueado = false;
}

void FicheirosTeste::criarBaseDados(const QStringList &gruposExtra)
{
    BasesDeDados::CriarBaseDados();
    if (gruposExtra.isEmpty())
        return;
    db::Database precos = db::Database::open(CaminhoBaseDados);
    for (const QString &g : gruposExtra)
        precos.execute(fixtureDoor(), QStringLiteral("INSERT INTO Grupos (Nome) VALUES (?)"), {g});
}

void FicheirosTeste::criarOrcamentoComoNovo()
{
    BasesDeDados::CriarOrcamento();
    DbOrcamento = db::Database::open(CaminhoOrcamento);
}

void FicheirosTeste::preencherOrcamento(db::Database &o)
{
    db::Transaction t(o);
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO PrecosDirectos (ID, Nome) VALUES (2, 'Categoria 2')"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Recursos (ID, Grupo, Tipo, Nome, Unidade, PrecoUnitario, Data) VALUES "
                             "(10, 1, 0, 'Cimento', 'kg', 10.5, '01-03-2026'), (11, 1, 1, 'Pedreiro', 'h', 20, NULL)"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Actividades (ID, Grupo, Nome, Unidade) VALUES (20, 1, 'Betão', 'm3'), (21, 1, 'Cofragem', 'm2')"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvRecursos (Actividade, Recurso, QuantidadeRecurso) VALUES (20, 10, 2), (21, 11, 1)"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ActvActv (Actividade1, Actividade2, QuantidadeActividade) VALUES (20, 21, 0.5)"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (ID, Ordem, Art, Descricao, Capitulo, Bold) VALUES (30, 1, '1', 'Estrutura', 1, 1)"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO Artigos (ID, Ordem, Art, Descricao, Unidade, Quantidade, Margem, Capitulo, Bold, PrecoDirecto, TipoPrecoDirecto) "
                             "VALUES (31, 2, '1.1', 'Sapatas', 'm3', 12.5, 1.2, 2, 0, 5, 2), (32, 3, '1.2', 'Pilares', 'm3', 4, 1.1, 2, 0, NULL, NULL)"));
    // One unit of article 32 takes 3 of activity 20, hence 3 x 2 = 6 of resource 10 and 3 x 0.5 x
    // 1 = 1.5 of resource 11 through activity 21; the next insert adds 1.5 of resource 11
    // directly.
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgActividades (Artigo, Actividade, QuantidadeActividade) VALUES (32, 20, 3)"));
    o.execute(fixtureDoor(), QStringLiteral("INSERT INTO ArtgRecursos (Artigo, Recurso, QuantidadeRecurso) VALUES (32, 11, 1.5), (31, 10, 2)"));
    t.commit();
}

db::ErrorCode codigoDoErro(const std::function<void()> &operacao)
{
    try {
        operacao();
    } catch (const db::DbError &e) {
        return e.code();
    }
    // ADD_FAILURE does not leave the function, so a value must still be returned; the test fails
    // even if its caller expected Other.
    ADD_FAILURE() << "the operation was not refused";
    return db::ErrorCode::Other;
}

QByteArray conteudoDoFicheiro(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives the same empty array as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

qint64 contarLinhas(db::Database &base, const QString &tabela, const QString &condicao)
{
    // The table name is quoted but condicao goes in as raw SQL, without the WHERE; an empty one
    // counts the whole table.
    return base.scalar(QStringLiteral("SELECT count(*) FROM %1%2")
                           .arg(base.quotedTable(tabela), condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao))
        .toLong();
}
