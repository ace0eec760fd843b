// Repair and compaction of the open budget and price database. Both work on the closed file and
// open it again in its handle afterwards. Neither ever deletes the file: compaction rewrites it
// in place, all or nothing, and repair keeps the damaged file beside it and puts what it can
// read in its place.

#include "storage/BasesDeDados.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MensagensUtilizador.h"
#include "storage/Ampulheta.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace BasesDeDados {

namespace {
constexpr int kManutencaoOrcamentoEmUso = 1010;
constexpr int kManutencaoBaseDadosEmUso = 1011;
constexpr int kManutencaoNaoFoiPossivelAbrir = 1002;
constexpr int kManutencaoBloqueado = 506;

// What a repair did, told as it happened.
struct ManutencaoTexto
{
    int numero;
    const char *portugues; // until the table has the entry
};
constexpr ManutencaoTexto kManutencaoReparado{5120, "O ficheiro estava danificado e foi reparado. O ficheiro danificado foi guardado como:"};
constexpr ManutencaoTexto kManutencaoIncompleto{5121, "Não foi possível ler por inteiro:"};
constexpr ManutencaoTexto kManutencaoIrreparavel{5122, "O ficheiro está danificado e não foi possível repará-lo."};
constexpr ManutencaoTexto kManutencaoDanificado{5123, "danificado"};

QString manutencaoTraduz(const ManutencaoTexto &t)
{
    const QString texto = Linguagens2::Traduz(t.numero);
    return texto.isEmpty() ? QString::fromUtf8(t.portugues) : texto;
}

struct ManutencaoFicheiro
{
    db::Database &base;
    const QString &caminho;
    int textoEmUso;
    bool bloqueado; // a locked budget: read-only whatever the handle was
    MensagensUtilizador::Mensagens &avisos;
};

void manutencaoAviso(const ManutencaoFicheiro &f, const QString &texto)
{
    f.avisos.push_back({texto, MensagensUtilizador::Aviso});
}

db::Database::Mode manutencaoModo(const ManutencaoFicheiro &f)
{
    const bool soLeitura = f.bloqueado || (f.base.isOpen() && f.base.isReadOnly());
    return soLeitura ? db::Database::Mode::ReadOnly : db::Database::Mode::ReadWrite;
}

// Another program, or another window of this one, holds the file: refused, and said so.
bool manutencaoEmUso(const ManutencaoFicheiro &f)
{
    if (!db::Database::isInUseElsewhere(f.caminho, &f.base))
        return false;
    manutencaoAviso(f, Linguagens2::Traduz(f.textoEmUso));
    return true;
}

// Opens the file in its handle again, in the mode it had; a file that cannot be opened leaves the
// handle closed and, unless the user has just been told why, says so.
void manutencaoReabrir(const ManutencaoFicheiro &f, db::Database::Mode modo, bool avisar = true)
{
    try {
        f.base = db::Database::open(f.caminho, modo);
    } catch (const db::DbError &) {
        f.base = db::Database();
        if (avisar)
            manutencaoAviso(f, Linguagens2::Traduz(kManutencaoNaoFoiPossivelAbrir));
    }
}

bool manutencaoCompactar(const ManutencaoFicheiro &f)
{
    // Compaction rewrites every page of the file: a locked budget is never written.
    if (f.bloqueado) {
        f.avisos.push_back({Linguagens2::Traduz(kManutencaoBloqueado), MensagensUtilizador::Ok});
        return false;
    }
    Ampulheta ampulheta;
    if (!QFileInfo(f.caminho).isFile()) {
        manutencaoAviso(f, Linguagens2::Traduz(kManutencaoNaoFoiPossivelAbrir));
        return false;
    }
    if (manutencaoEmUso(f))
        return false;
    const db::Database::Mode modo = manutencaoModo(f);
    f.base.close();
    bool feito = false;
    try {
        db::Database ficheiro = db::Database::open(f.caminho, db::Database::Mode::ReadWrite);
        ficheiro.vacuum();
        ficheiro.close();
        feito = true;
    } catch (const db::DbError &e) {
        // The file is as it was: the engine rewrites it in one transaction.
        manutencaoAviso(f, e.code() == db::ErrorCode::Busy || e.code() == db::ErrorCode::InUse
                               ? Linguagens2::Traduz(f.textoEmUso)
                               : MsgOperacaoFalhou);
    }
    manutencaoReabrir(f, modo);
    return feito;
}

// A name beside the file that nothing uses yet, its extension kept so the file still opens as
// what it is.
QString manutencaoNomeLivre(const QString &caminho, const QString &marca)
{
    const QFileInfo fi(caminho);
    const QString base = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(" (") + marca);
    const QString extensao = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    QString nome = base + QLatin1Char(')') + extensao;
    for (int n = 2; QFileInfo::exists(nome) || QFileInfo::exists(nome + QStringLiteral("-journal")); ++n)
        nome = base + QStringLiteral(" %1)").arg(n) + extensao;
    return nome;
}

bool manutencaoIntacto(const QString &caminho)
{
    try {
        db::Database ficheiro = db::Database::open(caminho, db::Database::Mode::ReadWrite);
        return ficheiro.integrityCheck().isEmpty();
    } catch (const db::DbError &) {
        return false;
    }
}

ResultadoReparacao manutencaoReparar(const ManutencaoFicheiro &f)
{
    Ampulheta ampulheta;
    if (manutencaoEmUso(f))
        return ResultadoReparacao::EmUso;
    const db::Database::Mode modo = manutencaoModo(f);
    f.base.close();
    if (!QFileInfo(f.caminho).isFile()) {
        manutencaoReabrir(f, modo); // says the file cannot be opened
        return ResultadoReparacao::Irrecuperavel;
    }
    if (manutencaoIntacto(f.caminho)) {
        manutencaoReabrir(f, modo);
        return ResultadoReparacao::Intacto;
    }

    // The damaged file is kept under a dated name; what could be read takes its place in one
    // step, so the path never stands empty.
    const QString danificado =
        manutencaoNomeLivre(f.caminho, manutencaoTraduz(kManutencaoDanificado) + QLatin1Char(' ')
                                           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    db::RecoveryReport relatorio;
    try {
        relatorio = db::Database::repairInPlace(f.caminho, danificado);
    } catch (const db::DbError &) {
        manutencaoAviso(f, manutencaoTraduz(kManutencaoIrreparavel));
        manutencaoReabrir(f, modo, false);
        return ResultadoReparacao::Irrecuperavel;
    }
    manutencaoReabrir(f, modo);

    QString texto = manutencaoTraduz(kManutencaoReparado) + QStringLiteral("\n") + QDir::toNativeSeparators(danificado);
    if (!relatorio.complete()) {
        QStringList perdido = relatorio.incompleteTables + relatorio.lostObjects;
        perdido.removeDuplicates();
        texto += QStringLiteral("\n\n") + manutencaoTraduz(kManutencaoIncompleto) + QStringLiteral("\n") + perdido.join(QStringLiteral(", "));
    }
    manutencaoAviso(f, texto);
    return ResultadoReparacao::Reparado;
}

} // namespace

ResultadoReparacao RepararOrcamento(MensagensUtilizador::Mensagens &avisos)
{
    return manutencaoReparar({DbOrcamento, CaminhoOrcamento, kManutencaoOrcamentoEmUso, OrcamentoBloqueado, avisos});
}

bool CompactarOrcamento(MensagensUtilizador::Mensagens &avisos)
{
    return manutencaoCompactar({DbOrcamento, CaminhoOrcamento, kManutencaoOrcamentoEmUso, OrcamentoBloqueado, avisos});
}

ResultadoReparacao RepararBaseDados(MensagensUtilizador::Mensagens &avisos)
{
    return manutencaoReparar({DbBaseDados, CaminhoBaseDados, kManutencaoBaseDadosEmUso, false, avisos});
}

bool CompactarBaseDados(MensagensUtilizador::Mensagens &avisos)
{
    return manutencaoCompactar({DbBaseDados, CaminhoBaseDados, kManutencaoBaseDadosEmUso, false, avisos});
}

} // namespace BasesDeDados
