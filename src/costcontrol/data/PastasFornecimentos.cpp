/*
 * Finds where a work's supplies sit on disk and prepares the folders and files around them. Both
 * searches take the same path: PastaObra locates the work's folder from its code,
 * "2.fornecimentos" is looked up inside it, and the tail of each sub-folder's name is compared
 * with the supply. Procura tells through an Estado why nothing was found, while ProcuraPorNome
 * gives a match or nothing. The remaining functions check stored links and typed names, copy a
 * folder template and write a work's marker. No result is kept here between calls.
 */
#include "costcontrol/data/PastasFornecimentos.h"

#include "firm/PastaObra.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace PastasFornecimentos {

// Each mark found proposes the length of the text after it, and the shortest wins, so the
// rightmost mark decides. In "07 - Betão Pronto" (17 characters) the dash at 3 proposes 13 and "-
// " proposes 12, which drops the blank. A dot after the dash cuts again: "07 - Tubo 2.5" gives
// "5".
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
    // A default Resultado carries CaminhoInvalido, so the bare returns here and below report that
    // state, not a missing supply.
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
    // The loop does not stop at a match, so a later folder replaces an earlier one: with "03 -
    // Aço" and "07 - Aço" the second is returned. ProcuraPorNome stops at the first instead.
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
    // Both separators are split on, whatever the platform, because a stored link may use either.
    // Only a whole part equal to ".." (blanks around it ignored) refuses the link: "planos/../x"
    // fails, "planta..v2" passes.
    static const QRegularExpression separadores(QStringLiteral("[/\\\\]"));
    const QStringList partes = link.split(separadores);
    return std::none_of(partes.begin(), partes.end(), [](const QString &p) { return p.trimmed() == QLatin1String(".."); });
}

std::optional<QString> CaminhoPlano(const QString &pastaObras, const QString &link)
{
    if (!LigacaoAceite(link))
        return std::nullopt;
    // An empty link is no failure: it gives the works folder itself.
    if (link.isEmpty())
        return pastaObras;
    return fs::joinPath(pastaObras, link);
}

std::optional<QString> NomeDaPasta(const QString &pasta)
{
    QString nome = pasta;
    const qsizetype barra = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    if (barra >= 0)
        nome = nome.mid(barra + 1);
    const qsizetype traco = nome.lastIndexOf(QLatin1Char('-'));
    if (traco < 0)
        return std::nullopt;
    // Unlike CaudaNome, a dot does not cut here. "07 - Cofragem" has 13 characters and its dash at
    // 3, so 9 remain after the dash and 8 after "- "; the smaller length leaves out the blank.
    qsizetype n = nome.size() - traco - 1;
    const qsizetype tracoEspaco = nome.lastIndexOf(QLatin1String("- "));
    if (tracoEspaco >= 0)
        n = std::min(n, nome.size() - tracoEspaco - 2);
    return nome.right(std::max<qsizetype>(n, 0));
}

std::optional<PastaEncontrada> ProcuraPorNome(const QString &pastaObras, const QString &obra, const QString &fornecimento)
{
    // An empty supply name is turned away first, because a folder whose name ends in "-" has an
    // empty tail and could be taken for it.
    if (pastaObras.trimmed().isEmpty() || fornecimento.isEmpty())
        return std::nullopt;
    const PastaObra::LocalizacaoObra local = PastaObra::Procura(pastaObras, obra);
    if (local.PastaDaObra.isEmpty())
        return std::nullopt;
    const QString fornecimentos = PastaObra::Ficheiro(local.PastaDaObra, QStringLiteral("2.fornecimentos"));
    if (fornecimentos.isEmpty() || !QFileInfo(fornecimentos).isDir())
        return std::nullopt;
    const QDir dir(fornecimentos);
    for (const QString &nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString cauda = CaudaNome(nome);
        if (PastaObra::MesmoNome(cauda, fornecimento))
            return PastaEncontrada{dir.filePath(nome), cauda};
    }
    return std::nullopt;
}

bool NomeNovaPastaValido(const QString &nome)
{
    static const QRegularExpression proibidos(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1f\\x7f]"));
    if (nome.trimmed().isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    // back() needs a name with at least one character, which the test above guarantees. isSpace
    // also catches endings such as a tab or a no-break space.
    if (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' ')) || nome.back().isSpace())
        return false;
    return !proibidos.match(nome).hasMatch();
}

QStringList CopiaModelo(const QString &modelo, const QString &destino)
{
    QStringList falhas;
    const QDir origem(modelo);
    if (!origem.exists()) {
        falhas << modelo;
        return falhas;
    }
    // mkpath also succeeds when the folder is already there, so a copy can be repeated over a
    // partly filled destination. It runs before the entries are listed, so empty sub-folders are
    // created too.
    if (!QDir().mkpath(destino)) {
        falhas << destino;
        return falhas;
    }
    // A failure is added to the list and the copy carries on with the next entry. A file already
    // at the destination is skipped without being reported, and a sub-folder's failures join the
    // same list through the recursion.
    for (const QFileInfo &f : origem.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString alvo = QDir(destino).filePath(f.fileName());
        if (f.isDir()) {
            falhas << CopiaModelo(f.absoluteFilePath(), alvo);
        } else if (!QFileInfo::exists(alvo) && !fs::copyWhole(f.absoluteFilePath(), alvo, fs::Previous::MustBeNew)) {
            falhas << alvo;
        }
    }
    return falhas;
}

Marcador CriaMarcador(const QString &pasta, const QString &obra, QString *caminho)
{
    // The path and the phrase are brought to the same Unicode form, since "ç" and "ã" may be
    // stored as one character or as a letter plus a mark, and the two spellings would not compare
    // equal.
    const QString normal = QDir::fromNativeSeparators(pasta).normalized(QString::NormalizationForm_C);
    if (!normal.contains(QStringLiteral("Direção de Obra").normalized(QString::NormalizationForm_C), Qt::CaseInsensitive))
        return Marcador::NaoEDirecaoObra;
    const QDir dir(fs::localPath(pasta));
    const QStringList sub = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (std::none_of(sub.begin(), sub.end(), [](const QString &n) { return n.contains(QLatin1String("forneciment"), Qt::CaseInsensitive); }))
        return Marcador::SemFornecimentos;
    // The code becomes the file's name, so it is checked before the path is built; a refused code
    // gives Falhou, as a failed write does.
    if (!PastaObra::CodigoObraValido(obra))
        return Marcador::Falhou;
    const QString ficheiro = dir.filePath(obra + QStringLiteral(".custos"));
    if (!fs::writeWhole(ficheiro, QByteArray()))
        return Marcador::Falhou;
    if (caminho)
        *caminho = ficheiro;
    return Marcador::Criado;
}

} // namespace PastasFornecimentos
