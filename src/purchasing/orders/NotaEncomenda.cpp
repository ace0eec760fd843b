#include "purchasing/orders/NotaEncomenda.h"

#include "platform/db/Recordset.h"
#include "storage/PropriedadesOrcamento.h"

#include <QLocale>
#include <QStringList>

namespace NotaEncomenda {

namespace {

bool notaExiste(db::Database &o, qint64 mapa)
{
    return !o.scalar(QStringLiteral("SELECT ID FROM MapasComparativos WHERE ID = ?"), {db::Value(mapa)}).isNull();
}

} // namespace

std::optional<NotaMapa> Le(db::Database &orcamento, qint64 mapa)
{
    db::Recordset r = orcamento.openRecordset(QStringLiteral("SELECT * FROM MapasComparativos WHERE ID = ?"), {db::Value(mapa)});
    if (r.isEmpty())
        return std::nullopt;
    NotaMapa n;
    n.tipoDefinido = r.value(QStringLiteral("TipoFoiDefinido")).toBool();
    n.eFornecedor = r.value(QStringLiteral("EFornecedor")).toBool();
    n.contrato = r.value(QStringLiteral("Contrato")).toBool();
    n.fornecedor = r.value(QStringLiteral("fornecedor"));
    n.nif = r.value(QStringLiteral("NIF"));
    for (int i = 0; i < 9; ++i)
        n.ne[size_t(i)] = r.value(QStringLiteral("ne%1").arg(i + 1));
    return n;
}

bool TipoDefinido(db::Database &orcamento, qint64 mapa)
{
    return orcamento.scalar(QStringLiteral("SELECT TipoFoiDefinido FROM MapasComparativos WHERE ID = ?"), {db::Value(mapa)}).toBool();
}

bool DefineTipo(db::Database &orcamento, qint64 mapa, bool fornecimento, bool contrato)
{
    return orcamento.execute(QStringLiteral("UPDATE MapasComparativos SET EFornecedor = ?, Contrato = ?, TipoFoiDefinido = ? WHERE ID = ?"),
                             {db::Value(fornecimento), db::Value(!fornecimento && contrato), db::Value(true), db::Value(mapa)})
           > 0;
}

bool Grava(db::Database &orcamento, qint64 mapa, const std::array<QString, 9> &textos, const QString &fornecedor,
           const QString &nif)
{
    db::Transaction t(orcamento);
    if (!notaExiste(orcamento, mapa))
        return false;
    QStringList campos;
    db::Params valores;
    for (int i = 0; i < 9; ++i) {
        campos << QStringLiteral("ne%1 = ?").arg(i + 1);
        valores.push_back(textos[size_t(i)]);
    }
    valores.push_back(fornecedor);
    valores.push_back(nif);
    valores.push_back(db::Value(mapa));
    orcamento.execute(QStringLiteral("UPDATE MapasComparativos SET %1, fornecedor = ?, NIF = ? WHERE ID = ?").arg(campos.join(QStringLiteral(", "))),
                      valores);
    t.commit();
    return true;
}

bool Elimina(db::Database &orcamento, qint64 mapa)
{
    db::Transaction t(orcamento);
    if (!notaExiste(orcamento, mapa))
        return false;
    orcamento.execute(QStringLiteral("UPDATE MapasComparativos SET TipoFoiDefinido = ?, ne3 = '', ne4 = '', ne5 = '', ne6 = '', ne7 = '', "
                                     "ne8 = '', ne9 = '' WHERE ID = ?"),
                      {db::Value(false), db::Value(mapa)});
    t.commit();
    return true;
}

QString SemTracos(const QString &texto)
{
    QString t = texto;
    return t.remove(QLatin1Char('-'));
}

Falta Verifica(const std::array<QString, 9> &textos, const QString &fornecedor, const QString &nif)
{
    if (SemTracos(textos[0]).isEmpty())
        return Falta::Obra;
    if (SemTracos(textos[1]).isEmpty())
        return Falta::Fornecimento;
    if (fornecedor.trimmed().isEmpty())
        return Falta::Fornecedor;
    // Not trimmed: the number is taken as typed.
    if (nif.size() <= 4)
        return Falta::NIF;
    return Falta::Nenhuma;
}

QString MensagemFalta(Falta falta, bool fornecimento)
{
    switch (falta) {
    case Falta::Obra: return QStringLiteral("Não foi introduzido o nome da obra");
    case Falta::Fornecimento:
        return fornecimento ? QStringLiteral("Não foi introduzido o nome do fornecimento")
                            : QStringLiteral("Não foi introduzido o nome da subempreitada");
    case Falta::Fornecedor:
        return fornecimento ? QStringLiteral("Não foi introduzido o nome do fornecedor")
                            : QStringLiteral("Não foi introduzido o nome do subempreiteiro");
    case Falta::NIF:
        return fornecimento ? QStringLiteral("Não foi introduzido o NIF do fornecedor")
                            : QStringLiteral("Não foi introduzido o NIF do subempreiteiro");
    case Falta::Nenhuma: break;
    }
    return {};
}

QString DataPorExtenso(const QDate &data)
{
    return QLocale(QLocale::Portuguese, QLocale::Portugal).toString(data, QStringLiteral("dd MMMM yyyy"));
}

QString Referencia(db::Database &orcamento, qint64 mapa)
{
    return PropriedadesOrcamento::Ler(orcamento, PropriedadesOrcamento::LinhaReferencia).toText() + QLatin1Char('/')
           + QString::number(mapa);
}

} // namespace NotaEncomenda
