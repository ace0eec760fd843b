#include "suppliers/data/FichaFornecedor.h"

#include "platform/db/Recordset.h"
#include "suppliers/data/ListaEspecialidades.h"

#include <QHash>

namespace FichaFornecedor {

namespace {

const QString kTabela = QStringLiteral("Fornecedores");

QString fichaCodigo(db::Database &base)
{
    return base.quotedField(kTabela, QStringLiteral("fornecedor"));
}

db::Value fichaLeEspecialidades(db::Database &base, qint64 fornecedor)
{
    const QString campo = base.quotedField(kTabela, QStringLiteral("especialidades"));
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                              .arg(campo, base.quotedTable(kTabela), fichaCodigo(base)),
                                          {fornecedor});
    return rs.eof() ? db::Value() : rs.value(0);
}

bool fichaMudaEspecialidades(db::Database &base, qint64 fornecedor, db::Value (*muda)(const db::Value &, qint64), qint64 id)
{
    db::Transaction t(base);
    const db::Value antes = fichaLeEspecialidades(base, fornecedor);
    const db::Value depois = muda(antes, id);
    if (depois == antes)
        return false;
    base.execute(db::Replacement::batch("a supplier's specialties gain or lose one"), QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                     .arg(base.quotedTable(kTabela), base.quotedField(kTabela, QStringLiteral("especialidades")), fichaCodigo(base)),
                 {depois, fornecedor});
    t.commit();
    return true;
}

QString fichaTextoEspecialidade(const db::Recordset &rs, int grupo, int especialidade)
{
    return rs.value(grupo).toText() + QStringLiteral(" - ") + rs.value(especialidade).toText();
}

} // namespace

QString NomeCampo(Campo campo)
{
    static const char *const nomes[NumeroCampos] = {"email",  "email_texto",  "email2",   "email2_texto",
                                                    "email3", "email3_texto", "email4",   "email4_texto",
                                                    "telefone", "Observacoes", "excluida", "encerrada"};
    return QString::fromLatin1(nomes[campo]);
}

std::optional<Ficha> Le(db::Database &base, qint64 fornecedor)
{
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1").arg(base.quotedTable(kTabela), fichaCodigo(base)), {fornecedor});
    if (rs.eof())
        return std::nullopt;
    Ficha ficha;
    for (int c = 0; c < NumeroCampos; ++c)
        if (rs.fieldIndex(NomeCampo(Campo(c))) >= 0)
            ficha.campos[std::size_t(c)] = rs.value(NomeCampo(Campo(c)));
    ficha.temEspecialidades = rs.fieldIndex(QStringLiteral("especialidades")) >= 0;
    if (ficha.temEspecialidades)
        ficha.especialidades = rs.value(QStringLiteral("especialidades"));
    return ficha;
}

db::SaveResult Grava(db::Database &base, qint64 fornecedor, const Ficha &lida, const std::vector<std::pair<Campo, db::Value>> &valores)
{
    std::vector<std::pair<QString, db::Value>> lidos;
    for (int c = 0; c < NumeroCampos; ++c)
        if (lida.campos[std::size_t(c)])
            lidos.emplace_back(NomeCampo(Campo(c)), *lida.campos[std::size_t(c)]);
    db::LoadedRecord r = db::LoadedRecord::fromRead(kTabela, QStringLiteral("fornecedor"), fornecedor, lidos);
    for (const auto &[campo, valor] : valores)
        r.set(NomeCampo(campo), valor);
    return r.save(base);
}

bool AcrescentaEspecialidade(db::Database &base, qint64 fornecedor, qint64 id)
{
    return fichaMudaEspecialidades(base, fornecedor, &ListaEspecialidades::Acrescenta, id);
}

bool RemoveEspecialidade(db::Database &base, qint64 fornecedor, qint64 id)
{
    return fichaMudaEspecialidades(base, fornecedor, &ListaEspecialidades::Remove, id);
}

bool EnderecoValido(const QString &endereco)
{
    const qsizetype arroba = endereco.indexOf(QLatin1Char('@'));
    return !endereco.contains(QLatin1Char(' ')) && arroba >= 0 && endereco.lastIndexOf(QLatin1Char('.')) > arroba;
}

std::vector<Avaliacao> Avaliacoes(db::Database &avaliacoes, qint64 fornecedor)
{
    const QString tabela = QStringLiteral("Avaliacao");
    const QString obs = avaliacoes.hasField(tabela, QStringLiteral("Obs")) ? avaliacoes.quotedField(tabela, QStringLiteral("Obs"))
                                                                          : QStringLiteral("NULL");
    db::Recordset rs = avaliacoes.openRecordset(
        QStringLiteral("SELECT obra, criterio1, criterio2, criterio3, criterio4, criterio5, %1 FROM %2 WHERE fornecedor = ?")
            .arg(obs, avaliacoes.quotedTable(tabela)),
        {fornecedor});
    std::vector<Avaliacao> lista;
    for (; !rs.eof(); rs.moveNext()) {
        Avaliacao a;
        a.obra = rs.value(0).isNull() ? QString() : rs.value(0).toText();
        for (int k = 0; k < 5; ++k)
            a.criterios[std::size_t(k)] = rs.value(1 + k);
        a.obs = rs.value(6);
        lista.push_back(std::move(a));
    }
    return lista;
}

QStringList Obras(db::Database &base, qint64 fornecedor)
{
    const QString tabela = QStringLiteral("Fornecimentos");
    const QString obra = base.quotedField(tabela, QStringLiteral("obra"));
    const QString fornecimento = base.quotedField(tabela, QStringLiteral("fornecimento"));
    // By work, a work's unnamed supply first, so that it gives its row to the work's first supply.
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT DISTINCT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1, %2")
                                              .arg(obra, fornecimento, base.quotedTable(tabela),
                                                   base.quotedField(tabela, QStringLiteral("fornecedor"))),
                                          {fornecedor});
    QStringList linhas;
    bool ultimaSoObra = false;
    QString ultimaObra;
    for (; !rs.eof(); rs.moveNext()) {
        const QString o = rs.value(0).isNull() ? QString() : rs.value(0).toText();
        const QString f = rs.value(1).isNull() ? QString() : rs.value(1).toText();
        if (f.isEmpty()) {
            linhas << o;
            ultimaSoObra = true;
            ultimaObra = o;
            continue;
        }
        const QString texto = o + QStringLiteral("   (") + f + QLatin1Char(')');
        if (ultimaSoObra && ultimaObra == o)
            linhas.last() = texto;
        else
            linhas << texto;
        ultimaSoObra = false;
    }
    return linhas;
}

std::vector<Especialidade> Catalogo(db::Database &base)
{
    std::vector<Especialidade> lista;
    for (db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Grupo, Especialidade FROM Especialidades ORDER BY Grupo, ID"));
         !rs.eof(); rs.moveNext())
        lista.push_back({rs.value(0).toLong(), fichaTextoEspecialidade(rs, 1, 2)});
    return lista;
}

std::vector<Especialidade> DaLista(db::Database &base, const db::Value &lista)
{
    const std::vector<qint64> ids = ListaEspecialidades::Ids(lista);
    std::vector<Especialidade> resultado;
    if (ids.empty())
        return resultado;
    // One read of the catalogue, however long the list.
    QHash<qint64, QString> textos;
    for (const Especialidade &e : Catalogo(base))
        textos.insert(e.id, *e.texto);
    for (qint64 id : ids) {
        const auto it = textos.constFind(id);
        resultado.push_back({id, it == textos.cend() ? std::nullopt : std::optional<QString>(*it)});
    }
    return resultado;
}

} // namespace FichaFornecedor
