#include "costcontrol/data/PastasFornecimentos.h"

#include "firm/PastaObra.h"
#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace PastasFornecimentos {

QString CaudaNome(const QString &nome)
{
    const qsizetype comprimento = nome.size();
    qsizetype n = comprimento;
    const auto corta = [&](QStringView marca, qsizetype salto) {
        const qsizetype posicao = nome.lastIndexOf(marca);
        if (posicao >= 0)
            n = std::min(n, comprimento - (posicao + 1) - salto);
    };
    corta(u"-", 0);
    corta(u"- ", 1);
    // A stored Windows path separates with "\", which a folder name here may hold.
    corta(u"\\", 0);
    corta(u".", 0);
    return nome.right(std::max<qsizetype>(n, 0));
}

Resultado Procura(const QString &pastaObras, const QString &obra, const QString &fornecimento)
{
    if (pastaObras.trimmed().isEmpty() || !QFileInfo(fs::localPath(pastaObras)).isDir())
        return {};
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(pastaObras, obra);
    if (local.PastaDaObra.isEmpty())
        return {Estado::SemMarcador, {}};
    const QString fornecimentos = PastaObra::Ficheiro(local.PastaDaObra, QStringLiteral("2.fornecimentos"));
    if (fornecimentos.isEmpty() || !QFileInfo(fornecimentos).isDir())
        return {};
    Resultado r{Estado::SemCorrespondencia, {}};
    const QString procurado = fornecimento.toLower();
    const QDir dir(fornecimentos);
    for (const QString &nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (CaudaNome(nome).toLower() == procurado)
            r = {Estado::Encontrada, dir.filePath(nome)};
    }
    return r;
}

QString MensagemSemMarcador(const QString &obra)
{
    return QStringLiteral("Não foi possível encontrar o ficheiro ") + obra
           + QStringLiteral(".custos\n\nVerifique se o ficheiro tem o mesmo nome do stock do Ledgora e se está localizado na "
                            "pasta acima da pasta '2.Fornecimentos'");
}

QString MensagemCaminhoInvalido()
{
    return QStringLiteral("O caminho não é '2.fornecimentos'\n\nNão é possível continuar.");
}

bool LigacaoAceite(const QString &link)
{
    static const QRegularExpression separadores(QStringLiteral("[/\\\\]"));
    const QStringList partes = link.split(separadores);
    return std::none_of(partes.begin(), partes.end(), [](const QString &p) { return p.trimmed() == QLatin1String(".."); });
}

std::optional<QString> CaminhoPlano(const QString &pastaObras, const QString &link)
{
    if (!LigacaoAceite(link))
        return std::nullopt;
    if (link.isEmpty())
        return pastaObras;
    return fs::joinPath(pastaObras, link);
}

} // namespace PastasFornecimentos
