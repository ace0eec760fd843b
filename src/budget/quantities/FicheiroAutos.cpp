/*
 * Builds measurement files and fills them with a budget's lines. Creation makes the tables and
 * copies the properties; appending is a separate step, in which each source line is priced by the
 * engine, handed to a callback and inserted in the destination. The append functions all end in
 * autosAcrescenta and differ in source, destination and whether quantities are rounded. When no
 * destination is passed, the global CaminhoAutos is read at the moment of the call, so it must be
 * set by then.
 */
#include "budget/quantities/FicheiroAutos.h"

#include "budget/engine/MotorPrecos.h"
#include "common/Globais.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "storage/Ampulheta.h"

#include <QFileInfo>

#include <cmath>

namespace BasesDeDados {

namespace {

std::vector<db::TableDef> autosTabelas()
{
    auto campo = [](const QString &nome, db::FieldType tipo, int tamanho = 0) {
        db::FieldDef f = db::FieldDef::make(nome, tipo, tamanho);
        // Fields made here refuse a zero-length string, so a missing text has to be stored as
        // Null.
        f.allowZeroLength = false;
        return f;
    };
    const db::IndexDef chave{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true};

    db::TableDef propriedades;
    propriedades.name = QStringLiteral("Propriedades");
    propriedades.fields = {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::text(QStringLiteral("Dados"), 255, true)};
    propriedades.indexes = {chave};

    db::TableDef artigos;
    artigos.name = QStringLiteral("Artigos");
    artigos.fields = {db::FieldDef::counter(QStringLiteral("ID")),
                      campo(QStringLiteral("Ordem"), db::FieldType::Long),
                      campo(QStringLiteral("Art"), db::FieldType::Text, 30),
                      campo(QStringLiteral("Descricao"), db::FieldType::Memo),
                      campo(QStringLiteral("Unidade"), db::FieldType::Text, 5),
                      campo(QStringLiteral("Quantidade"), db::FieldType::Double),
                      campo(QStringLiteral("PrecoUnitario"), db::FieldType::Double),
                      campo(QStringLiteral("Capitulo"), db::FieldType::Byte),
                      campo(QStringLiteral("Bold"), db::FieldType::Boolean)};
    // The prefix is the outer loop, so Auto1 to Auto50 come first and Selecao1 to Selecao50 after
    // them. With the nine fields above and Obs below, that makes 110.
    for (const char *prefixo : {"Auto", "Selecao"})
        for (int n = 1; n <= 50; ++n)
            artigos.fields.push_back(campo(QLatin1String(prefixo) + QString::number(n), db::FieldType::Double));
    artigos.fields.push_back(campo(QStringLiteral("Obs"), db::FieldType::Memo));
    artigos.indexes = {chave, {QStringLiteral("ordem"), {QStringLiteral("Ordem")}, false, false}};
    return {propriedades, artigos};
}

// Appends every line of origem, priced from its own stored rows, after the lines of the
// measurement file at caminho, all in one transaction.
void autosAcrescenta(db::Database &origem, bool arredondaQuantidades, const QString &caminho = CaminhoAutos)
{
    Ampulheta ampulheta;
    db::Database autos = db::Database::open(caminho);
    db::Transaction t(autos);
    const qint64 base = autos.scalar(QStringLiteral("SELECT Ordem FROM Artigos ORDER BY ID DESC")).toLong();
    const QString sql = QStringLiteral("INSERT INTO Artigos (Ordem, Art, Descricao, Unidade, Quantidade, PrecoUnitario, "
                                       "Capitulo, Bold) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    PercorreLinhasVenda(origem, [&](const LinhaVenda &l) {
        autos.execute(db::NewRecord{}, sql, {l.ordem.isNull() ? l.ordem : db::Value(base + l.ordem.toLong()), l.art, l.descricao,
                            l.unidade, arredondaQuantidades ? QuantidadeQuatroCasas(l.quantidade) : l.quantidade,
                            l.preco, l.capitulo, l.bold});
    });
    // Reached only when every line went in: an exception from the pricing or from an insert leaves
    // the function before the commit.
    t.commit();
}

} // namespace

// 0.03125 scales to 312.5 and gives 0.0312, while 0.09375 scales to 937.5 and gives 0.0938. The
// tie rule is that of std::nearbyint in the default rounding mode.
db::Value QuantidadeQuatroCasas(const db::Value &quantidade)
{
    if (quantidade.isNull())
        return quantidade;
    const double q = quantidade.toDouble();
    const double escalado = q * 10000;
    // Infinite and NaN values pass through as they are. So do quantities beyond 4e14, where
    // doubles are multiples of 0.0625 and so have no more than four decimals already.
    if (!std::isfinite(escalado) || std::fabs(escalado) > 4.0e18)
        return q;
    // A half goes to the even neighbour, as the stored quantities were always rounded.
    return std::nearbyint(escalado) / 10000;
}

void PercorreLinhasVenda(db::Database &origem, const std::function<void(const LinhaVenda &)> &linha)
{
    // One engine serves the whole walk, built before the first line is read.
    MotorPrecos motor(origem, TabelasOrcamento::Conjunto::Base, MotorPrecos::Leitura::Completa);
    db::Recordset linhas = origem.openRecordset(QStringLiteral("SELECT * FROM Artigos ORDER BY Ordem, ID"));
    for (; !linhas.eof(); linhas.moveNext()) {
        const double custo = motor.CustoArtigo(linhas.value(QStringLiteral("ID")).toLong(),
                                               linhas.value(QStringLiteral("PrecoDirecto")));
        // Made anew for each row, so a line without price does not inherit the price of the line
        // before it.
        LinhaVenda l;
        // The price the list shows, back in escudos; a line without price keeps none.
        if (custo != 0)
            l.preco = MotorPrecos::PrecoVenda(custo, linhas.value(QStringLiteral("Margem")).toDouble()) * DivisorMoeda;
        l.ordem = linhas.value(QStringLiteral("Ordem"));
        l.art = linhas.value(QStringLiteral("Art"));
        l.descricao = linhas.value(QStringLiteral("Descricao"));
        l.unidade = linhas.value(QStringLiteral("Unidade"));
        l.quantidade = linhas.value(QStringLiteral("Quantidade"));
        l.capitulo = linhas.value(QStringLiteral("Capitulo"));
        l.bold = linhas.value(QStringLiteral("Bold"));
        linha(l);
    }
}

QString ComExtensaoAutos(const QString &caminho)
{
    // An empty name stays empty instead of becoming ".aut", so CriarFicheiroAutos still sees it as
    // nothing to do. "obra.AUT" is kept, and "obra.mdb" becomes "obra.mdb.aut".
    if (caminho.isEmpty() || caminho.endsWith(QLatin1String(".aut"), Qt::CaseInsensitive))
        return caminho;
    return caminho + QStringLiteral(".aut");
}

const std::vector<db::TableDef> &TabelasFicheiroAutos()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<db::TableDef> tabelas = autosTabelas();
    return tabelas;
}

void CriarFicheiroAutos(const QString &caminho)
{
    CriarFicheiroAutos(caminho, DbOrcamento);
}

void CriarFicheiroAutos(const QString &caminho, db::Database &origem)
{
    if (caminho.isEmpty())
        return;
    Ampulheta ampulheta;
    // Opened before the file is made, so a source that cannot be read stops the call with nothing
    // created at caminho.
    db::Recordset propriedades = origem.openRecordset(QStringLiteral("SELECT Dados FROM Propriedades ORDER BY ID"));
    db::Database::createFile(caminho, [&](db::Database &novo) {
        for (const db::TableDef &t : TabelasFicheiroAutos())
            novo.createTable(t);
        // Inserted in the source's ID order, so the new counter values keep the properties in the
        // same sequence.
        for (; !propriedades.eof(); propriedades.moveNext())
            novo.execute(db::Replacement::creator("a new measurement file's properties"), QStringLiteral("INSERT INTO Propriedades (Dados) VALUES (?)"), {propriedades.value(0)});
    });
}

void AdicionarDadosOrcamento()
{
    // Cuts the last three characters, so the budget's path must end in a three-letter extension:
    // "casa.mdb" gives "casa.aut". The result stays in the global and serves later calls too.
    if (CaminhoAutos.isEmpty())
        CaminhoAutos = CaminhoOrcamento.left(CaminhoOrcamento.size() - 3) + QStringLiteral("aut");
    // An existing file is kept and added to, so running this twice appends the budget's lines
    // twice.
    if (!QFileInfo::exists(CaminhoAutos))
        CriarFicheiroAutos(CaminhoAutos);
    autosAcrescenta(DbOrcamento, true);
}

void AdicionarDadosOrcamento(db::Database &origem, const QString &autos)
{
    autosAcrescenta(origem, true, autos);
}

void AdicionarDadosOutroOrcamento(const QString &caminho)
{
    // The other budget is only read, through a connection of its own: the open budget stays the
    // open one, and the other file is left as it was.
    db::Database outro = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    // Quantities go in as the other budget stores them, without the rounding to 4 decimals used
    // for the other two sources.
    autosAcrescenta(outro, false);
}

} // namespace BasesDeDados
