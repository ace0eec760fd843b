#include "printing/NotasImpressao.h"

#include "storage/EsquemaFicheiros.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "printing/TextosImpressao.h"

#include <QDebug>

namespace NotasImpressao {

QString Campo(bool cabecalho)
{
    return cabecalho ? QStringLiteral("Cabecalho") : QStringLiteral("Rodape");
}

QString Le(db::Database &base, bool cabecalho)
{
    if (!base.isOpen() || !base.hasTable(QStringLiteral("Notas")))
        return {};
    const db::Value nota = base.scalar(
        QStringLiteral("SELECT %1 FROM Notas ORDER BY ID LIMIT 1").arg(Campo(cabecalho)));
    return nota.isNull() ? QString() : nota.toText();
}

void Grava(db::Database &base, bool cabecalho, const QString &texto)
{
    const QString campo = Campo(cabecalho);
    db::Transaction t(base);
    if (!base.hasTable(QStringLiteral("Notas")))
        base.createTable(EsquemaFicheiros::TabelaNotas());
    const db::Value primeira = base.scalar(QStringLiteral("SELECT MIN(ID) FROM Notas"));
    if (primeira.isNull())
        base.execute(QStringLiteral("INSERT INTO Notas (%1) VALUES (?)").arg(campo), {texto});
    else
        base.execute(QStringLiteral("UPDATE Notas SET %1 = ? WHERE ID = ?").arg(campo), {texto, primeira});
    t.commit();
}

namespace {

void notasAvisa(int texto, const std::exception &erro)
{
    qWarning() << "print notes:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(texto) + QLatin1Char('\n') + Linguagens2::CausaTraduzida(erro), MsgBoxCentrada::Aviso);
}

} // namespace

QString LeOuAvisa(db::Database &base, bool cabecalho)
{
    try {
        return Le(base, cabecalho);
    } catch (const std::exception &erro) {
        notasAvisa(TextosImpressao::FicheiroNaoAbriu, erro);
        return {};
    }
}

bool GravaOuAvisa(db::Database &base, bool cabecalho, const QString &texto)
{
    try {
        Grava(base, cabecalho, texto);
        return true;
    } catch (const std::exception &erro) {
        notasAvisa(TextosImpressao::NaoGravou, erro);
        return false;
    }
}

} // namespace NotasImpressao
