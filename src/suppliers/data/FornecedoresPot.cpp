#include "suppliers/data/FornecedoresPot.h"

#include "platform/db/Recordset.h"
#include "suppliers/data/FichaFornecedor.h"
#include "suppliers/data/ListaEspecialidades.h"

#include <QHash>
#include <QStringList>

namespace FornecedoresPot {

namespace {

const QString kTabela = QStringLiteral("FornecedoresPot");

QString sqlTabela(db::Database &base)
{
    return base.quotedTable(kTabela);
}

QString sqlCampo(db::Database &base, const QString &campo)
{
    return base.quotedField(kTabela, campo);
}

void actualiza(db::Database &base, qint64 id, const QStringList &campos, db::Params valores)
{
    QStringList atribuicoes;
    for (const QString &c : campos)
        atribuicoes << sqlCampo(base, c) + QStringLiteral(" = ?");
    valores.push_back(id);
    base.execute(db::Replacement::batch("a potential supplier's specialties gain or lose one"), QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(sqlTabela(base), atribuicoes.join(QStringLiteral(", ")),
                                                                      sqlCampo(base, QStringLiteral("ID"))),
                 valores);
}

qint64 insere(db::Database &base, const QStringList &campos, const db::Params &valores)
{
    QStringList nomes, marcas;
    for (const QString &c : campos) {
        nomes << sqlCampo(base, c);
        marcas << QStringLiteral("?");
    }
    base.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(sqlTabela(base), nomes.join(u','), marcas.join(u',')), valores);
    return base.lastInsertId();
}

// The texts a new row starts with, as the register always made them.
const QStringList &textosIniciais()
{
    static const QStringList t = {QStringLiteral("nomefornecedor"), QStringLiteral("localidade"), QStringLiteral("email"),
                                  QStringLiteral("NIF"), QStringLiteral("Observacoes")};
    return t;
}

} // namespace

QString NomeCampo(Campo campo)
{
    static const char *const nomes[NumeroCampos] = {"nomefornecedor", "localidade", "NIF",    "Observacoes", "email",
                                                    "email_texto",    "email2",     "email2_texto", "email3", "email3_texto",
                                                    "email4",         "email4_texto", "telefone"};
    return QString::fromLatin1(nomes[campo]);
}

std::optional<Ficha> Le(db::Database &base, qint64 id)
{
    db::Recordset rs = base.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(sqlTabela(base), sqlCampo(base, QStringLiteral("ID"))), {id});
    if (rs.eof())
        return std::nullopt;
    Ficha f;
    for (int c = 0; c < NumeroCampos; ++c)
        if (rs.fieldIndex(NomeCampo(Campo(c))) >= 0)
            f.campos[std::size_t(c)] = rs.value(NomeCampo(Campo(c)));
    if (rs.fieldIndex(QStringLiteral("especialidades")) >= 0)
        f.especialidades = rs.value(QStringLiteral("especialidades"));
    if (rs.fieldIndex(QStringLiteral("utilizador")) >= 0)
        f.utilizador = rs.value(QStringLiteral("utilizador"));
    return f;
}

qint64 Cria(db::Database &base, const Valores &valores)
{
    QStringList campos = textosIniciais();
    db::Params parametros(std::size_t(campos.size()), db::Value(QString()));
    for (const auto &[campo, valor] : valores) {
        const qsizetype i = campos.indexOf(NomeCampo(campo));
        if (i >= 0) {
            parametros[std::size_t(i)] = valor;
        } else {
            campos << NomeCampo(campo);
            parametros.push_back(valor);
        }
    }
    db::Transaction t(base);
    const qint64 id = insere(base, campos, parametros);
    t.commit();
    return id;
}

db::SaveResult Grava(db::Database &base, qint64 id, const Ficha &lida, const Valores &valores, const db::LoadedRecord::Check &confere)
{
    std::vector<std::pair<QString, db::Value>> lidos;
    for (int c = 0; c < NumeroCampos; ++c)
        lidos.emplace_back(NomeCampo(Campo(c)), lida.campos[std::size_t(c)]);
    db::LoadedRecord r = db::LoadedRecord::fromRead(kTabela, QStringLiteral("ID"), id, lidos);
    for (const auto &[campo, valor] : valores)
        r.set(NomeCampo(campo), valor);
    return r.save(base, confere);
}

qint64 AcrescentaEspecialidade(db::Database &base, qint64 id, qint64 especialidade, const QString &utilizador)
{
    db::Transaction t(base);
    if (id == 0) {
        db::Params valores(std::size_t(textosIniciais().size()), db::Value(QString()));
        valores.push_back(ListaEspecialidades::Acrescenta(db::Value(), especialidade));
        valores.push_back(utilizador);
        id = insere(base, textosIniciais() + QStringList{QStringLiteral("especialidades"), QStringLiteral("utilizador")}, valores);
        t.commit();
        return id;
    }
    const db::Value antes = base.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                            .arg(sqlCampo(base, QStringLiteral("especialidades")), sqlTabela(base),
                                                 sqlCampo(base, QStringLiteral("ID"))),
                                        {id});
    if (ListaEspecialidades::Contem(antes, especialidade))
        return id;
    actualiza(base, id, {QStringLiteral("especialidades"), QStringLiteral("utilizador")},
              {ListaEspecialidades::Acrescenta(antes, especialidade), utilizador});
    t.commit();
    return id;
}

bool RemoveEspecialidade(db::Database &base, qint64 id, qint64 especialidade)
{
    db::Transaction t(base);
    const db::Value antes = base.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                            .arg(sqlCampo(base, QStringLiteral("especialidades")), sqlTabela(base),
                                                 sqlCampo(base, QStringLiteral("ID"))),
                                        {id});
    if (!ListaEspecialidades::Contem(antes, especialidade))
        return false;
    actualiza(base, id, {QStringLiteral("especialidades")}, {ListaEspecialidades::Remove(antes, especialidade)});
    t.commit();
    return true;
}

QString NifGuardado(const QString &nif)
{
    QString n = nif;
    n.remove(QLatin1Char(' '));
    return n;
}

std::optional<Titular> TitularNif(db::Database &base, const QString &nif, qint64 id)
{
    if (nif.isEmpty())
        return std::nullopt;
    db::Recordset pot = base.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 <> ? ORDER BY %4")
                                               .arg(sqlCampo(base, QStringLiteral("nomefornecedor")), sqlTabela(base),
                                                    sqlCampo(base, QStringLiteral("NIF")), sqlCampo(base, QStringLiteral("ID"))),
                                           {nif, id});
    if (!pot.eof())
        return Titular{false, pot.value(0).toText()};
    const QString registados = QStringLiteral("Fornecedores");
    if (!base.hasField(registados, QStringLiteral("contribuinte")))
        return std::nullopt;
    db::Recordset reg = base.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                               .arg(base.quotedField(registados, QStringLiteral("nomefornecedor")),
                                                    base.quotedTable(registados),
                                                    base.quotedField(registados, QStringLiteral("contribuinte"))),
                                           {nif});
    if (!reg.eof())
        return Titular{true, reg.value(0).toText()};
    return std::nullopt;
}

std::vector<Linha> Lista(db::Database &base)
{
    std::vector<Linha> linhas;
    // One read of the catalogue for the whole list.
    QHash<qint64, QString> catalogo;
    if (base.hasTable(QStringLiteral("Especialidades")))
        for (const FichaFornecedor::Especialidade &e : FichaFornecedor::Catalogo(base))
            catalogo.insert(e.id, e.texto.value_or(QString()));
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, nomefornecedor, localidade, email, Observacoes, especialidades "
                                                         "FROM %1 ORDER BY nomefornecedor, ID")
                                              .arg(sqlTabela(base)));
    for (; !rs.eof(); rs.moveNext()) {
        Linha l;
        l.id = rs.value(0).toLong();
        l.nome = rs.value(1).toText();
        l.localidade = rs.value(2).toText();
        l.email = rs.value(3).toText();
        l.observacoes = rs.value(4).toText();
        l.especialidades = rs.value(5).toText();
        QStringList nomes;
        for (const QString &item : ListaEspecialidades::Itens(rs.value(5))) {
            bool numero = false;
            const auto it = catalogo.constFind(item.toLongLong(&numero));
            nomes << (numero && it != catalogo.cend() ? *it : item);
        }
        l.nomesEspecialidades = nomes.join(QStringLiteral(", "));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace FornecedoresPot
