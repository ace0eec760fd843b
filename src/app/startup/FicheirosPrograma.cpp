#include "app/startup/FicheirosPrograma.h"

#include "app/main/Icones.h"
#include "app/startup/EmpresaExemploDados.h"
#include "app/startup/TiposFicheiro.h"
#include "budget/exemplo/OrcamentoExemplo.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresaExemplo.h"
#include "platform/db/Database.h"
#include "platform/fs/StagingFolder.h"
#include "platform/office/OfficeFile.h"
#include "platform/office/Workbook.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <exception>
#include <functional>
#include <tuple>

namespace FicheirosPrograma {

namespace {

constexpr int kPastaDadosOcupada = 2250;   // a file stands where the data folder should be
constexpr int kPastaDadosNaoCriada = 2251; // the data folder could not be made

// The example files of a language, 1 to 4; -1 for any other.
int ficheirosIdioma(float idioma)
{
    for (int i = 1; i <= 4; ++i)
        if (idioma == float(i))
            return i;
    return -1;
}

bool ficheirosEOrcamentoExemplo(const QString &nome)
{
    for (int i = 1; i <= 4; ++i)
        if (nome == Exemplo::NomeOrcamentoExemplo(i))
            return true;
    return false;
}

bool ficheirosEBaseDadosTeste(const QString &nome)
{
    for (int i = 1; i <= 4; ++i)
        if (nome == Exemplo::NomeBaseDadosTeste(i))
            return true;
    // The name a French first start gave it before its spelling was put right.
    return nome == QStringLiteral("Base de Donnés - TEST.bdd");
}

QString ficheirosNaPastaDados(const QString &nome)
{
    return PastaDados() + QLatin1Char('/') + nome;
}

// The bill of quantities the start-up tutorial invites the user to import.
void ficheirosLivroImportacao(const QString &caminho)
{
    office::WorkbookWriter folha;
    const std::tuple<const char *, const char *, const char *, double> linhas[] = {
        {"Artigo", "Descrição", "Un", 0},
        {"1.1", "Escavação em abertura de caboucos", "m3", 45.5},
        {"1.2", "Betão de limpeza C12/15", "m3", 6.2},
        {"2.1", "Alvenaria de tijolo 30x20x15", "m2", 120},
        {"2.2", "Reboco areado fino em paredes interiores", "m2", 240},
    };
    int r = 1;
    for (const auto &[artigo, descricao, unidade, quantidade] : linhas) {
        folha.setText(r, 1, QString::fromUtf8(artigo));
        folha.setText(r, 2, QString::fromUtf8(descricao));
        folha.setText(r, 3, QString::fromUtf8(unidade));
        if (r == 1)
            folha.setText(r, 4, QStringLiteral("Quantidade"));
        else
            folha.setNumber(r, 4, quantidade);
        ++r;
    }
    folha.save(caminho);
}

bool ficheirosExiste(const QString &caminho)
{
    const QFileInfo info(caminho);
    return !caminho.isEmpty() && info.exists() && info.isFile();
}

} // namespace

QString NomeOrcamentoExemplo(float idioma)
{
    return Exemplo::NomeOrcamentoExemplo(ficheirosIdioma(idioma));
}

QString NomeBaseDadosTeste(float idioma)
{
    return Exemplo::NomeBaseDadosTeste(ficheirosIdioma(idioma));
}

QString NomeFicheiro(const QString &caminho)
{
    const qsizetype barra = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return caminho.mid(barra + 1);
}

bool DefineNomeOrcamento(const QString &linhaComando, bool moverJanela)
{
    const QString exemplo = NomeOrcamentoExemplo(IdiomaActual);
    CaminhoOrcamento = DefinicoesPrograma::LeTexto(QStringLiteral("NomeOrcamento"), ficheirosNaPastaDados(exemplo));
    // An example budget anywhere gives way to the example of the language in force.
    if (ficheirosEOrcamentoExemplo(NomeFicheiro(CaminhoOrcamento)))
        CaminhoOrcamento.clear();
    if (CaminhoOrcamento.isEmpty() || !ficheirosExiste(CaminhoOrcamento))
        CaminhoOrcamento = ficheirosNaPastaDados(exemplo);

    if (moverJanela)
        DefinicoesPrograma::GravaTexto(QStringLiteral("moverjanela"), QStringLiteral("True"));
    if (linhaComando.isEmpty())
        return false;
    // The command line holds the path in quotes, as the desktop's open command passes it. A path
    // given relative to the folder the program started in is kept whole: a later change of folder
    // must not make it name another file.
    const QString ultimo = CaminhoOrcamento;
    CaminhoOrcamento = linhaComando.mid(1, linhaComando.size() - 2);
    if (!CaminhoOrcamento.isEmpty())
        CaminhoOrcamento = QFileInfo(CaminhoOrcamento).absoluteFilePath();
    // A FIEBDC-3 file becomes a new budget once the program is up; meanwhile the last budget opens
    // as on a plain start, so that an import the user cancels leaves it open.
    if (TiposFicheiro::ExtensaoDoFicheiro(CaminhoOrcamento) == QLatin1String(".bc3")) {
        CaminhoOrcamento = ultimo;
        return false;
    }
    // Remembered as the last budget only once it has opened (LembraOrcamento): one that cannot be
    // opened must not take the last one's place.
    return CaminhoOrcamento.endsWith(QLatin1String("bvx"), Qt::CaseInsensitive);
}

void LembraOrcamento(bool aberto)
{
    if (aberto)
        DefinicoesPrograma::GravaTexto(QStringLiteral("NomeOrcamento"), CaminhoOrcamento);
    else
        CaminhoOrcamento = DefinicoesPrograma::LeTexto(QStringLiteral("NomeOrcamento"));
}

void DefineNomeBaseDados()
{
    const QString teste = NomeBaseDadosTeste(IdiomaActual);
    CaminhoBaseDados = DefinicoesPrograma::LeTexto(QStringLiteral("NomeBaseDados"), ficheirosNaPastaDados(teste));
    if (ficheirosEBaseDadosTeste(NomeFicheiro(CaminhoBaseDados)))
        CaminhoBaseDados.clear();
    if (CaminhoBaseDados.isEmpty() || !ficheirosExiste(CaminhoBaseDados))
        CaminhoBaseDados = ficheirosNaPastaDados(teste);
}

MensagensUtilizador::Mensagens CriaFicheirosExemplo()
{
    const QString nomeBaseDados = NomeBaseDadosTeste(IdiomaActual);
    const QString nomeOrcamento = NomeOrcamentoExemplo(IdiomaActual);
    if (nomeBaseDados.isEmpty() || nomeOrcamento.isEmpty())
        return {};
    // Each file is made aside and takes its name only when whole, so that a start stopped
    // half-way leaves no file the next start would take for a finished one; one that fails leaves
    // the others alone.
    const auto faz = [](const fs::StagingFolder &aparte, const QString &nome, const char *oQue,
                        const std::function<void(const QString &caminho)> &cria) {
        if (nome.isEmpty() || QFileInfo::exists(ficheirosNaPastaDados(nome)))
            return;
        try {
            cria(aparte.filePath(nome));
            aparte.moveIntoPlace(nome);
        } catch (const std::exception &erro) {
            qWarning() << "The" << oQue << "could not be made at" << ficheirosNaPastaDados(nome) << ":" << erro.what();
        }
    };
    // Without its folder nothing of the example can be made: the user is told what stands in
    // the way and where, before the start-up asks for files that were never made.
    if (!QDir().mkpath(PastaDados()) || !QFileInfo(PastaDados()).isDir()) {
        qWarning() << "The data folder" << PastaDados() << "could not be made";
        const int texto = QFileInfo::exists(PastaDados()) ? kPastaDadosOcupada : kPastaDadosNaoCriada;
        return {{Linguagens2::Traduz(texto).arg(QDir::toNativeSeparators(PastaDados())), MensagensUtilizador::Aviso}};
    }
    // The bill of quantities the start-up tutorial invites the user to import.
    const QString nomeLivro = QStringLiteral("Exemplo para Importação.xlsx");
    try {
        db::Database::removeLeftovers(PastaDados());
        // Every start but the first finds them all: it makes none and takes no lock for them, and
        // so never waits for another copy of the program that is making them.
        const QString nomes[] = {nomeBaseDados, nomeOrcamento, nomeLivro};
        if (std::all_of(std::begin(nomes), std::end(nomes), [](const QString &n) { return QFileInfo::exists(ficheirosNaPastaDados(n)); }))
            return {};
        const fs::StagingFolder aparte(PastaDados(), QStringLiteral("ficheiros"));
        faz(aparte, nomeBaseDados, "test price database", Exemplo::CriaBaseDadosTeste);
        faz(aparte, nomeOrcamento, "example budget", Exemplo::CriaOrcamentoExemplo);
        faz(aparte, nomeLivro, "sample workbook", ficheirosLivroImportacao);
    } catch (const std::exception &erro) {
        qWarning() << "The example files could not be made in" << PastaDados() << ":" << erro.what();
    }
    return {};
}

namespace {

QString &ficheirosServidorExemplo()
{
    static QString endereco;
    return endereco;
}

} // namespace

void DefineServidorExemplo(const QString &endereco)
{
    ficheirosServidorExemplo() = endereco.trimmed();
}

void CriaEmpresaExemplo()
{
    const QString orcamento = NomeOrcamentoExemplo(IdiomaActual);
    BasesFirma::Lugar lugar;
    if (!ficheirosServidorExemplo().isEmpty()) {
        try {
            lugar.servidor = db::ServerAddress::fromText(ficheirosServidorExemplo());
            lugar.servidor->schema.clear();
        } catch (const std::exception &erro) {
            // Nothing is made in the files in its place: the firm asked for is the server's.
            qWarning() << "The example firm's server" << ficheirosServidorExemplo() << "cannot be used:" << erro.what();
            return;
        }
    }
    try {
        // The firm's files, with the example work in execution and planned, so that every module
        // opens on figures rather than on an empty list.
        EmpresaExemplo::Prepara(orcamento.isEmpty() ? QString() : ficheirosNaPastaDados(orcamento), [](const QString &pasta) {
            const QDir empresa(pasta);
            EmpresaExemploDados::CriaFicheiros(empresa.filePath(QStringLiteral("Controlo")),
                                               empresa.filePath(QStringLiteral("Obras/") + EmpresaExemplo::CodigoObra),
                                               EmpresaExemplo::CodigoObra);
        }, lugar);
    } catch (const std::exception &erro) {
        qWarning() << "The example firm could not be set up in" << EmpresaExemplo::Pasta() << ":" << erro.what();
    }
}

QString FicheiroNoIdioma(const QString &caminho)
{
    // Only the program's own files in its data folder; a copy kept elsewhere is the user's.
    if (QFileInfo(caminho).absolutePath() != QFileInfo(PastaDados()).absoluteFilePath())
        return caminho;
    const QString nome = NomeFicheiro(caminho);
    const bool orcamento = ficheirosEOrcamentoExemplo(nome);
    if (!orcamento && !ficheirosEBaseDadosTeste(nome))
        return caminho;
    const QString proprio = orcamento ? NomeOrcamentoExemplo(IdiomaActual) : NomeBaseDadosTeste(IdiomaActual);
    if (proprio.isEmpty())
        return caminho;
    CriaFicheirosExemplo();
    const QString noIdioma = ficheirosNaPastaDados(proprio);
    return ficheirosExiste(noIdioma) ? noIdioma : caminho;
}

namespace {

bool &ficheirosRegistaTipos()
{
    static bool regista = true;
    return regista;
}

// Whether a PNG file is there whole: its signature at the start, its end chunk at the end. A
// write cut short or never made lacks one of them; the picture is not decoded, which would load
// every image plugin at each start.
bool ficheirosPngInteiro(const QString &caminho)
{
    static constexpr char assinatura[] = "\x89PNG\r\n\x1a\n";
    static constexpr char fim[] = "\0\0\0\0IEND\xae\x42\x60\x82";
    constexpr qint64 nAssinatura = sizeof assinatura - 1, nFim = sizeof fim - 1;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() < nAssinatura + nFim)
        return false;
    const QByteArray inicio = f.read(nAssinatura);
    if (!f.seek(f.size() - nFim))
        return false;
    return inicio == QByteArray::fromRawData(assinatura, nAssinatura) && f.read(nFim) == QByteArray::fromRawData(fim, nFim);
}

} // namespace

void DefineRegistoTipos(bool regista)
{
    ficheirosRegistaTipos() = regista;
}

void RegistaTiposFicheiro()
{
    if (!ficheirosRegistaTipos())
        return;
    // Where the program's package is installed, the system's types and icons serve the user: what
    // a copy run from a folder of its own once wrote for the user goes, or it would win over them.
    if (shell::systemHasMimePackage(QStringLiteral("brevantix"))) {
        FuncoesPublicas::RegistaTiposFicheiro(TiposFicheiro::Tipos(QString()));
        return;
    }
    // The desktop shows the program's own picture for every one of its file kinds.
    // It is written whole or not at all, and one that a start killed before this way left empty
    // or cut short is written again.
    const QString icone = PastaDados() + QStringLiteral("/brevantix.png");
    if (!ficheirosPngInteiro(icone)) {
        QByteArray png;
        QBuffer saida(&png);
        if (saida.open(QIODevice::WriteOnly) && Icones::IconeJanela().pixmap(QSize(128, 128)).save(&saida, "PNG")) {
            QString erro;
            if (!office::saveFileWhole(icone, png, &erro))
                qWarning("Cannot write %s: %s", qPrintable(icone), qPrintable(erro));
        }
    }

    // The per-user copy names the types in the program's language alone.
    QList<shell::FileType> lista = TiposFicheiro::Tipos(QFileInfo::exists(icone) ? icone : QString());
    for (shell::FileType &tipo : lista)
        tipo.translations.clear();
    FuncoesPublicas::RegistaTiposFicheiro(lista);
}

} // namespace FicheirosPrograma
