/*
 * Finds the work a budget belongs to from the marker files beside it, then looks up that work's
 * name and owner. Procura takes the codes from Marcadores, settles on one and opens the control
 * database read-only for a single query. Each way out sets resultado, which tells the caller which
 * of the other fields to read.
 */
#include "purchasing/orders/ObraDoOrcamento.h"

#include "common/Linguagens2.h"
#include "common/RegraCodigoObra.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ObraDoOrcamento {

QStringList Marcadores(const QString &caminhoOrcamento)
{
    if (caminhoOrcamento.isEmpty())
        return {};
    const QDir pasta = QFileInfo(fs::localPath(caminhoOrcamento)).absoluteDir();
    QStringList codigos;
    // The suffix is what follows the last dot and the base name what precedes it, so "A.12.custos"
    // gives the code "A.12". A file named just ".custos" has no base name and is skipped.
    for (const QFileInfo &f : pasta.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (f.suffix().compare(QLatin1String("custos"), Qt::CaseInsensitive) == 0 && !f.completeBaseName().isEmpty())
            codigos << f.completeBaseName();
    return codigos;
}

Obra Procura(const QString &caminhoOrcamento, const QString &ficheiroControlo, const Escolha &escolha)
{
    Obra obra;
    const QStringList codigos = Marcadores(caminhoOrcamento);
    if (codigos.isEmpty()) {
        obra.resultado = Obra::Resultado::SemMarcador;
        return obra;
    }
    if (codigos.size() == 1) {
        obra.codigo = codigos.front();
    } else {
        // A missing callback counts as a cancel, and so does an answer that is not among the codes
        // offered.
        const std::optional<QString> escolhido = escolha ? escolha(codigos) : std::nullopt;
        if (!escolhido || !codigos.contains(*escolhido)) {
            obra.resultado = Obra::Resultado::Cancelada;
            return obra;
        }
        obra.codigo = *escolhido;
    }
    // The code is already set here, so NaoRegistada and SemBase still tell which one was tried.
    try {
        const db::Database controlo = db::Database::open(ficheiroControlo, db::Database::Mode::ReadOnly);
        db::RowReader rs(controlo, QStringLiteral("SELECT NomeObra, donoobra FROM obras WHERE %1").arg(RegraCodigoObra::Sql(QStringLiteral("obra"))), {RegraCodigoObra::Parametro(obra.codigo)});
        if (!rs.next()) {
            obra.resultado = Obra::Resultado::NaoRegistada;
            return obra;
        }
        obra.nome = rs.toText(0);
        obra.dono = rs.toText(1);
    } catch (const std::exception &e) {
        obra.resultado = Obra::Resultado::SemBase;
        qWarning() << "the budget's work could not be read:" << e.what();
        obra.erro = Linguagens2::CausaTraduzida(e);
        return obra;
    }
    obra.resultado = Obra::Resultado::Encontrada;
    return obra;
}

} // namespace ObraDoOrcamento
