#include "firm/Metas.h"

#include "common/Cores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/StoredPath.h"

#include <QDebug>
#include <QFileInfo>

#include <cmath>
#include <exception>

namespace Metas {

namespace {

// The goals file when it holds the table; nothing otherwise, so that a firm without goals shows
// empty goal rows.
std::optional<db::Database> abre(const QString &pastaControlo, const QString &tabela)
{
    const QString caminho = CaminhoFicheiro(pastaControlo);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return std::nullopt;
    try {
        db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        if (base.hasTable(tabela))
            return base;
    } catch (const std::exception &e) {
        qWarning() << "Metas: the goals file could not be read:" << e.what();
    }
    return std::nullopt;
}

} // namespace

QString CaminhoFicheiro(const QString &pastaControlo)
{
    if (pastaControlo.isEmpty())
        return {};
    return fs::pathInFolder(pastaControlo, QStringLiteral("carvelo.metas"));
}

LinhasMetas CarregaMetas(const QString &pastaControlo, const QString &area, int ano)
{
    LinhasMetas linhas;
    linhas.titulo = QStringLiteral("METAS ") + QString::number(ano);
    std::optional<db::Database> base = abre(pastaControlo, QStringLiteral("metas"));
    if (!base)
        return linhas;
    try {
        db::Recordset rs = base->openRecordset(
            QStringLiteral("SELECT coluna, meta, Minimo, casasdecimais, ponderacao, tipometa, perspetivabsc FROM metas "
                           "WHERE area = ? AND ano = ? ORDER BY coluna"),
            {area, ano});
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.value(0).isNull() || rs.value(1).isNull() || rs.value(1).toDouble() == -1)
                continue;
            const int casas = int(rs.value(3).toLong());
            std::array<QString, 6> &c = linhas.colunas[int(rs.value(0).toLong())];
            c[0] = FuncoesPublicas::FormataNumero(rs.value(1).toDouble(), casas);
            if (!rs.value(2).isNull())
                c[1] = FuncoesPublicas::FormataNumero(rs.value(2).toDouble(), casas);
            for (int k = 3; k <= 6; ++k)
                c[std::size_t(k - 1)] = rs.value(k).toText();
        }
    } catch (const std::exception &e) {
        qWarning() << "Metas: the goals could not be read:" << e.what();
        linhas.colunas.clear();
    }
    return linhas;
}

bool TotalDoAno(const QString &tipo)
{
    return tipo.trimmed().compare(QStringLiteral("Total do Ano"), Qt::CaseInsensitive) == 0;
}

std::optional<int> Grau(double valor, double meta, double minimo)
{
    if (meta == minimo)
        return std::nullopt;
    const bool maiorMelhor = meta > minimo;
    if (maiorMelhor ? valor > meta : valor < meta)
        return 255;
    if (maiorMelhor ? valor < minimo : valor > minimo)
        return 0;
    return int(std::nearbyint((valor - minimo) * 255 / (meta - minimo)));
}

Graduacao::Graduacao(const QString &pastaControlo, const QString &area)
{
    std::optional<db::Database> base = abre(pastaControlo, QStringLiteral("tipometas"));
    if (!base || !base->hasTable(QStringLiteral("metas")))
        return;
    try {
        for (db::Recordset rs = base->openRecordset(QStringLiteral("SELECT coluna, tipometa FROM tipometas WHERE area = ?"), {area});
             !rs.eof(); rs.moveNext()) {
            if (!rs.value(0).isNull() && !rs.value(1).toText().trimmed().isEmpty())
                m_graduadas[int(rs.value(0).toLong())] = true;
        }
        for (db::Recordset rs = base->openRecordset(
                 QStringLiteral("SELECT coluna, ano, meta, Minimo FROM metas WHERE area = ?"), {area});
             !rs.eof(); rs.moveNext()) {
            if (rs.value(0).isNull() || rs.value(1).isNull() || rs.value(2).isNull() || rs.value(3).isNull())
                continue;
            // The first goal of a column and year holds, as a lookup of it would find.
            m_metas.emplace(std::pair(int(rs.value(0).toLong()), int(rs.value(1).toLong())),
                            std::pair(rs.value(2).toDouble(), rs.value(3).toDouble()));
        }
    } catch (const std::exception &e) {
        qWarning() << "Metas: the goal types could not be read:" << e.what();
        m_graduadas.clear();
        m_metas.clear();
    }
}

bool Graduacao::Graduada(int coluna) const
{
    return m_graduadas.count(coluna) > 0;
}

std::optional<Cor> Graduacao::CorDe(int coluna, int ano, int mes, bool totalAno, double valor) const
{
    if (!Graduada(coluna))
        return std::nullopt;
    const auto it = m_metas.find({coluna, ano});
    if (it == m_metas.end() || it->second.first == -1)
        return std::nullopt;
    double meta = it->second.first;
    double minimo = it->second.second;
    if (totalAno) {
        meta = meta * mes / 12;
        minimo = minimo * mes / 12;
    }
    const std::optional<int> g = Grau(valor, meta, minimo);
    if (!g)
        return std::nullopt;
    return Cor{RGB(180, *g, 0), *g < 85 ? RGB(255, 255, 255) : RGB(0, 0, 0), *g};
}

} // namespace Metas
