#include "costcontrol/data/FaturacaoClientes.h"

#include "firm/BasesFirma.h"
#include "platform/db/Database.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/StoredPath.h"
#include "platform/xbase/Table.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace FaturacaoClientes {

const QString NomeFicheiro = QStringLiteral("carvelo.faturacao");

namespace {

// A source column and the local field it is copied into.
using CampoCopiado = std::pair<int, QString>;

// The local type of a source type; exato false when the mapping had no place for it.
std::optional<db::FieldType> faturacaoTipoLocal(char tipo, bool &exato)
{
    exato = true;
    switch (tipo) {
    case 'C':
    case 'V': return db::FieldType::Text;
    case 'N':
    case 'F': return db::FieldType::Double;
    case 'I': return db::FieldType::Long;
    case 'L': return db::FieldType::Boolean;
    case 'D':
    case 'T': return db::FieldType::Date;
    default: break;
    }
    exato = false;
    switch (tipo) {
    case 'Y':
    case 'B': return db::FieldType::Double;
    case 'M': return db::FieldType::Memo;
    default: return std::nullopt;
    }
}

// The rows of the source, every field copied that has a local field; the count written.
qint64 faturacaoCopiaLinhas(db::Database &base, const QString &tabela, const xbase::Table &origem,
                            const std::vector<CampoCopiado> &campos)
{
    QStringList nomes;
    for (const CampoCopiado &c : campos)
        nomes << c.second;
    db::RowWriter escrita(base, db::NewRecord{}, tabela, nomes);
    db::Params valores(campos.size());
    qint64 linhas = 0;
    origem.scan([&](const xbase::Row &linha) {
        for (std::size_t i = 0; i < campos.size(); ++i)
            valores[i] = linha.value(campos[i].first);
        escrita.insert(valores);
        ++linhas;
        return true;
    });
    return linhas;
}

// First import: the table made from the source's fields, then its rows.
void faturacaoCria(db::Database &base, const QString &tabela, const xbase::Table &origem, Resultado &resultado)
{
    db::TableDef def;
    def.name = tabela;
    std::vector<CampoCopiado> campos;
    for (int i = 0; i < int(origem.columns().size()); ++i) {
        const xbase::Column &c = origem.column(i);
        bool exato = true;
        const std::optional<db::FieldType> tipo = faturacaoTipoLocal(c.type, exato);
        if (!exato)
            resultado.tiposEmFalta.push_back({c.name.toLower(), QLatin1Char(c.type)});
        if (!tipo)
            continue;
        db::FieldDef f = db::FieldDef::make(c.name.toLower(), *tipo);
        f.allowZeroLength = true;
        def.fields.push_back(f);
        campos.emplace_back(i, f.name);
        if (f.name == QLatin1String("codigo") || f.name == QLatin1String("codcf"))
            def.indexes.push_back({f.name, {f.name}, false, false});
    }
    base.createTable(def);
    resultado.criada = true;
    resultado.registos = faturacaoCopiaLinhas(base, tabela, origem, campos);
}

// Later import: the local rows replaced by the source's, into the fields the table has.
void faturacaoRenova(db::Database &base, const QString &tabela, const xbase::Table &origem, Resultado &resultado)
{
    std::vector<CampoCopiado> campos;
    for (int i = 0; i < int(origem.columns().size()); ++i) {
        const QString local = base.findField(tabela, origem.column(i).name);
        if (!local.isEmpty())
            campos.emplace_back(i, local);
    }
    base.execute(db::Replacement::batch("a later import replaces the billing rows with the source's"), QStringLiteral("DELETE FROM ") + base.quotedTable(tabela));
    resultado.registos = faturacaoCopiaLinhas(base, tabela, origem, campos);
}

} // namespace

QString CaminhoFicheiro(const QString &pastaControlo)
{
    return BasesFirma::Base(pastaControlo, NomeFicheiro);
}

Resultado Importar(const QString &pastaEmpresa, const QString &pastaControlo, const QString &nome)
{
    Resultado resultado;
    resultado.tabela = nome.trimmed().section(QLatin1Char('.'), 0, 0);
    const xbase::Table origem = xbase::Table::open(pastaEmpresa, resultado.tabela);
    const QString caminho = CaminhoFicheiro(pastaControlo);
    if (caminho.isEmpty())
        throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("There is no control folder."), NomeFicheiro);

    // On a server, whether the copy's schema is there is the server's to say.
    if (!db::Database::exists(caminho)) {
        db::Database::createFile(caminho, [&](db::Database &base) { faturacaoCria(base, resultado.tabela, origem, resultado); });
        return resultado;
    }
    db::Database base = db::Database::open(caminho);
    db::Transaction t(base);
    if (base.hasTable(resultado.tabela))
        faturacaoRenova(base, resultado.tabela, origem, resultado);
    else
        faturacaoCria(base, resultado.tabela, origem, resultado);
    t.commit();
    return resultado;
}

} // namespace FaturacaoClientes
