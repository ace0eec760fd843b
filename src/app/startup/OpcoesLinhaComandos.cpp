/*
 * Answers a request for help or the version on the console and sorts unknown options from the rest
 * of the command line. Responde turns the raw arguments into text and returns nothing unless one
 * of the two is asked, so that the start goes on. Otherwise it sets up a short-lived console
 * application and prints what Resposta gives. Resposta loads the language before any text is
 * composed, since TextoAjuda takes nearly all its wording from the loaded table. Desconhecida
 * stands apart from that path and needs neither texts nor settings.
 */
#include "app/startup/OpcoesLinhaComandos.h"

#include "app/startup/LinhaComandos.h"
#include "app/startup/TiposFicheiro.h"
#include "app/startup/VersaoPrograma.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "firm/DefinicoesPrograma.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace OpcoesLinhaComandos {

namespace {

constexpr int kOpcoesUso = 18900;
constexpr int kOpcoesTituloOpcoes = 18901;
constexpr int kOpcoesAjuda = 18902;
constexpr int kOpcoesVersao = 18903;
constexpr int kOpcoesServidor = 18904;
constexpr int kOpcoesVerificacao = 18905;
constexpr int kOpcoesEndereco = 18906;
constexpr int kOpcoesPasta = 18907;
constexpr int kOpcoesTituloFicheiros = 18908;
constexpr int kOpcoesTituloOutros = 18909;
constexpr int kOpcoesCustos = 18910;
constexpr int kOpcoesIndice = 18911;
constexpr int kOpcoesTituloPalavras = 18912;

using OpcoesLinhas = std::vector<std::pair<QString, QString>>;

// A heading and its lines, each name padded so that what it says starts in one column.
void opcoesSeccao(QString &texto, int titulo, const OpcoesLinhas &linhas)
{
    // The longest name sets the column: ".custos" and ".indice" have 7 characters, so each is
    // padded to 9 and, after the indent of 2, its description follows 11 characters in.
    qsizetype largura = 0;
    for (const auto &[nome, descricao] : linhas)
        largura = std::max(largura, nome.size());
    texto += u'\n' + Linguagens2::Traduz(titulo) + u'\n';
    for (const auto &[nome, descricao] : linhas)
        texto += QStringLiteral("  ") + nome.leftJustified(largura + 2) + descricao + u'\n';
}

// Only a whole argument counts, case included: neither "--Help" nor "--help=x" asks for the help.
bool opcoesPede(const QStringList &argumentos, const QString &opcao)
{
    return argumentos.contains(opcao, Qt::CaseSensitive);
}

} // namespace

QString TextoAjuda()
{
    QString texto = Linguagens2::Traduz(kOpcoesUso) + u'\n';
    opcoesSeccao(texto, kOpcoesTituloOpcoes,
                 {{AjudaCurta + QStringLiteral(", ") + Ajuda, Linguagens2::Traduz(kOpcoesAjuda)},
                  {Versao, Linguagens2::Traduz(kOpcoesVersao)},
                  {ServidorExemplo + u' ' + Linguagens2::Traduz(kOpcoesEndereco),
                   Linguagens2::Traduz(kOpcoesServidor).arg(Linguagens2::Traduz(kOpcoesEndereco))},
                  {VerificarInstalacao + u' ' + Linguagens2::Traduz(kOpcoesPasta),
                   Linguagens2::Traduz(kOpcoesVerificacao).arg(Linguagens2::Traduz(kOpcoesPasta))}});
    // The kinds the desktop entry claims, from the list that writes it.
    OpcoesLinhas abre;
    for (const shell::FileType &tipo : TiposFicheiro::Tipos(QString()))
        if (tipo.opens)
            abre.emplace_back(tipo.extension, tipo.description);
    opcoesSeccao(texto, kOpcoesTituloFicheiros, abre);
    opcoesSeccao(texto, kOpcoesTituloOutros,
                 {{QStringLiteral(".custos"), Linguagens2::Traduz(kOpcoesCustos)},
                  {QStringLiteral(".indice"), Linguagens2::Traduz(kOpcoesIndice)}});
    // The keywords in lines that a terminal of 80 columns shows whole.
    texto += u'\n' + Linguagens2::Traduz(kOpcoesTituloPalavras) + u'\n';
    QString linha;
    const QList<LinhaComandos::ModuloSGQ> &modulos = LinhaComandos::Modulos();
    for (qsizetype i = 0; i < modulos.size(); ++i) {
        const QString palavra = modulos.at(i).palavra + (i + 1 < modulos.size() ? QStringLiteral(",") : QString());
        // The current length already holds the indent, and the word its comma. A 21-character word
        // after 56 characters makes 56 + 1 + 21 = 78 and stays; after 57 it starts a new line.
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > 78) {
            texto += linha + u'\n';
            linha.clear();
        }
        linha += (linha.isEmpty() ? QStringLiteral("  ") : QStringLiteral(" ")) + palavra;
    }
    // The loop writes a line out only when the next word overflows it, so the last one is still
    // pending here.
    return texto + linha + u'\n';
}

std::optional<QString> Resposta(const QStringList &argumentos)
{
    // Help wins when both help and version are asked.
    const bool ajuda = opcoesPede(argumentos, Ajuda) || opcoesPede(argumentos, AjudaCurta);
    if (!ajuda && !opcoesPede(argumentos, Versao))
        return std::nullopt;
    IdiomaActual = DefinicoesPrograma::LeIdioma();
    Linguagens2::CarregaTextos();
    if (ajuda)
        return TextoAjuda();
    return QStringLiteral("Brevantix ") + VersaoPrograma::Texto() + u'\n';
}

std::optional<int> Responde(int argc, char *argv[])
{
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos << QString::fromLocal8Bit(argv[i]);
    // Tested before the console application is made: Qt allows one application object at a time,
    // and the program's own must still be possible after an empty answer. The same test guarantees
    // that Resposta has a value below.
    if (!opcoesPede(argumentos, Ajuda) && !opcoesPede(argumentos, AjudaCurta) && !opcoesPede(argumentos, Versao))
        return std::nullopt;
    // The settings that give the user's language are found as the program finds them; no window
    // system is asked for, so a terminal without a display is answered too.
    const QCoreApplication consola(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brevantix"));
    QCoreApplication::setOrganizationName(QStringLiteral("Brevantix"));
    const std::optional<QString> resposta = Resposta(argumentos);
    std::fputs(resposta->toLocal8Bit().constData(), stdout);
    // Output may sit in the buffer until the flush, so a failed write, as on a full disk, shows
    // here and gives exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

bool Desconhecida(const QString &argumento)
{
    // A lone "-" is no option. Anything longer that starts with a dash is unknown unless it equals
    // one of the five exactly, so "--version=2" is unknown.
    if (argumento.size() < 2 || !argumento.startsWith(u'-'))
        return false;
    for (const QString &propria : {Ajuda, AjudaCurta, Versao, ServidorExemplo, VerificarInstalacao})
        if (argumento == propria)
            return false;
    return true;
}

} // namespace OpcoesLinhaComandos
