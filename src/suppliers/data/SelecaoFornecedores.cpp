/*
 * Lists the catalogue, adds and saves its entries, and finds the suppliers for the specialties
 * ticked. Fornecedores calls acrescenta for each specialty, over the registered suppliers and,
 * where that table exists, the referenced ones. The calls append to one shared vector and note the
 * codes listed in a set kept per table, so the order of the specialties passed in decides where a
 * supplier appears.
 */
#include "suppliers/data/SelecaoFornecedores.h"

#include "platform/db/LoadedRecord.h"

#include "platform/db/Recordset.h"
#include "suppliers/data/ListaEspecialidades.h"

#include <QStringList>

#include <set>
#include <utility>

namespace SelecaoFornecedores {

namespace {

const QString kEspecialidades = QStringLiteral("Especialidades");

// A field the table lacks has a negative index and reads as empty, so one reader serves tables
// with different fields.
QString texto(const db::Recordset &rs, const QString &campo)
{
    const int i = rs.fieldIndex(campo);
    return i < 0 ? QString() : rs.value(i).toText();
}

bool logico(const db::Recordset &rs, const QString &campo)
{
    // A mark that is absent or Null counts as not set; the Null test comes before the conversion.
    const int i = rs.fieldIndex(campo);
    return i >= 0 && !rs.value(i).isNull() && rs.value(i).toBool();
}

// The lines of the suppliers of one table offering the specialty, skipping those already listed.
void acrescenta(db::Database &base, const QString &tabela, const QString &chave, const QString &ordem, Tipo tipo, qint64 especialidade,
                std::set<qint64> &listados, std::vector<Linha> &linhas)
{
    const QString campo = base.quotedField(tabela, QStringLiteral("especialidades"));
    // The pattern is bound as a parameter, but ordem goes into the SQL text as it is, so the
    // caller must pass it already quoted.
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3")
                                              .arg(base.quotedTable(tabela), ListaEspecialidades::CondicaoSql(campo), ordem),
                                          {ListaEspecialidades::PadraoSql(especialidade)});
    const bool registado = tipo == Tipo::Registado;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 codigo = rs.value(chave).toLong();
        // insert reports false for a code already in the set: supplier 7 listed under the first
        // specialty is skipped whole under the second, further addresses included.
        if (!listados.insert(codigo).second)
            continue;
        Linha l;
        l.codigo = codigo;
        l.tipo = tipo;
        l.nome = texto(rs, QStringLiteral("nomefornecedor"));
        l.localidade = texto(rs, registado ? QStringLiteral("codigopostal") : QStringLiteral("localidade"));
        l.email = texto(rs, QStringLiteral("email"));
        l.observacoes = texto(rs, QStringLiteral("Observacoes"));
        // These marks are read for registered suppliers only; a referenced one keeps both false.
        l.excluida = registado && logico(rs, QStringLiteral("excluida"));
        l.encerrada = registado && logico(rs, QStringLiteral("encerrada"));
        // The first line goes in even when its address is blank, so that the supplier still
        // appears.
        linhas.push_back(l);
        // The same Linha is reused for the further addresses, without the notes. With only email
        // and email3 filled, the supplier gives two lines, the second with primeira false.
        l.primeira = false;
        l.observacoes.clear();
        for (const char *outro : {"email2", "email3", "email4"}) {
            l.email = texto(rs, QString::fromLatin1(outro));
            if (!l.email.trimmed().isEmpty())
                linhas.push_back(l);
        }
    }
}

} // namespace

std::vector<Especialidade> Especialidades(db::Database &base)
{
    const bool temMarca = base.hasField(kEspecialidades, QStringLiteral("fornecedordemaodeobra"));
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3")
                                              .arg(base.quotedTable(kEspecialidades),
                                                   base.quotedField(kEspecialidades, QStringLiteral("Grupo")),
                                                   base.quotedField(kEspecialidades, QStringLiteral("ID"))));
    std::vector<Especialidade> lista;
    for (; !rs.eof(); rs.moveNext()) {
        Especialidade e;
        e.id = rs.value(QStringLiteral("ID")).toLong();
        e.grupo = rs.value(QStringLiteral("Grupo")).toText();
        e.nome = rs.value(QStringLiteral("Especialidade")).toText();
        e.maoDeObra = temMarca && logico(rs, QStringLiteral("fornecedordemaodeobra"));
        lista.push_back(e);
    }
    return lista;
}

qint64 NovaEspecialidade(db::Database &base)
{
    db::Transaction t(base);
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('', '')")
                     .arg(base.quotedTable(kEspecialidades), base.quotedField(kEspecialidades, QStringLiteral("Grupo")),
                          base.quotedField(kEspecialidades, QStringLiteral("Especialidade"))));
    // The ID is read straight after the insert, before another insert here could take its place.
    const qint64 id = base.lastInsertId();
    t.commit();
    return id;
}

db::SaveResult GravaEspecialidade(db::Database &base, const Especialidade &antes, const Especialidade &depois)
{
    // The grid keeps its texts: they are what a stored value is compared with. The labour mark,
    // read as a yes or no from whatever was stored, is written as the user sets it.
    db::LoadedRecord r = db::LoadedRecord::fromShown(kEspecialidades, QStringLiteral("ID"), antes.id,
                                                     {{QStringLiteral("Grupo"), antes.grupo}, {QStringLiteral("Especialidade"), antes.nome}});
    if (antes.grupo != depois.grupo)
        r.set(QStringLiteral("Grupo"), depois.grupo);
    if (antes.nome != depois.nome)
        r.set(QStringLiteral("Especialidade"), depois.nome);
    if (antes.maoDeObra != depois.maoDeObra)
        r.set(QStringLiteral("fornecedordemaodeobra"), depois.maoDeObra);
    // When no field differs, a default result is returned and the database is not touched.
    if (!r.hasChanges())
        return {};
    return r.save(base);
}

std::vector<Linha> Fornecedores(db::Database &base, const std::vector<qint64> &especialidades)
{
    const QString registados = QStringLiteral("Fornecedores");
    const QString referenciados = QStringLiteral("FornecedoresPot");
    const bool temReferenciados = base.hasTable(referenciados);
    // One set per table, because the codes are numbered separately: registered supplier 7 and
    // referenced supplier 7 are different suppliers, and both are listed.
    std::set<qint64> listadosRegistados, listadosReferenciados;
    std::vector<Linha> linhas;
    for (const qint64 e : especialidades) {
        // The code after the name settles the order of suppliers that share a name.
        acrescenta(base, registados, QStringLiteral("fornecedor"),
                   base.quotedField(registados, QStringLiteral("nomefornecedor")) + QStringLiteral(", ") +
                       base.quotedField(registados, QStringLiteral("fornecedor")),
                   Tipo::Registado, e, listadosRegistados, linhas);
        if (temReferenciados)
            acrescenta(base, referenciados, QStringLiteral("ID"), base.quotedField(referenciados, QStringLiteral("ID")),
                       Tipo::Referenciado, e, listadosReferenciados, linhas);
    }
    return linhas;
}

} // namespace SelecaoFornecedores
