/*
 * Turns the program's command-line arguments into a Pedido that says how to start. Classifica
 * looks at the first argument alone and tries its tests in a fixed order, and the first that fits
 * settles the mode and fills in the path, code or map details that go with it. Tests for real
 * files and exact module words come before the looser ones, which look only at how the text ends.
 * Comparison maps take a longer path through linhaMapa and NomeMapa, which work out the budget and
 * the map's name from the folders around the marker file.
 */
#include "app/startup/LinhaComandos.h"

#include "app/startup/TiposFicheiro.h"

#include "platform/fs/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace LinhaComandos {

namespace {

// The file the argument names when it exists and is of that kind: by its extension, case
// ignored, or by its first bytes where its name says no kind (a download that lost its name).
bool linhaEFicheiro(const QString &argumento, const QString &extensao)
{
    // A missing file or a folder fails here whatever its name, so a plain word goes on to the
    // later tests. The suffix has no dot, while ExtensaoDoFicheiro answers with one, hence the dot
    // added for the second comparison.
    const QFileInfo ficheiro(argumento);
    return ficheiro.isFile()
           && (ficheiro.suffix().compare(extensao, Qt::CaseInsensitive) == 0
               || TiposFicheiro::ExtensaoDoFicheiro(argumento).compare(u'.' + extensao, Qt::CaseInsensitive) == 0);
}

// The part after the last separator, either kind.
QString linhaUltimoElemento(const QString &argumento)
{
    const qsizetype barra = std::max(argumento.lastIndexOf(QLatin1Char('/')), argumento.lastIndexOf(QLatin1Char('\\')));
    return argumento.mid(barra + 1);
}

// Only the mode changes: the argument and whatever path or code was already filled in stay in the
// answer.
Pedido linhaInvalido(Pedido pedido)
{
    pedido.modo = Modo::Invalido;
    return pedido;
}

Pedido linhaMapa(Pedido pedido)
{
    const QFileInfo marcador(pedido.argumento);
    pedido.ficheiro = marcador.absoluteFilePath();
    const QString pasta = marcador.absolutePath();
    // The budget lies two folders above the marker's folder: that folder must have two above it.
    const QStringList partes = pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.size() < 2)
        return linhaInvalido(pedido);
    pedido.pastaMapa = pasta;
    pedido.nomeMapa = NomeMapa(partes.last(), marcador.fileName());
    // For /obra/mapas/1-Betão/x.mcp the budget is looked for in /obra. When none is there
    // orcamentoMapa stays as it was, and the request is still a valid map.
    QDir acima(pasta);
    acima.cdUp();
    acima.cdUp();
    const QString encontrado = fs::findInFolder(acima.absolutePath(), QStringLiteral("orçamento.bvx"));
    if (!encontrado.isEmpty() && QFileInfo(encontrado).isFile())
        pedido.orcamentoMapa = encontrado;
    return pedido;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the pointers Modulo
// gives into it stay good.
const QList<ModuloSGQ> &Modulos()
{
    static const QList<ModuloSGQ> modulos = {
        {QStringLiteral("SGQPropostas"), 13615, QStringLiteral("frmControleOrcam")},
        {QStringLiteral("SGQObras"), 13612, QStringLiteral("frmControle")},
        {QStringLiteral("SGQObrasControle"), 13616, QStringLiteral("frmPlanosSemanalGlobal")},
        {QStringLiteral("SGQListaFornecedores"), 13617, QStringLiteral("frmControleListaFornec")},
        {QStringLiteral("SGQGestaoReclamacoes"), 13618, QStringLiteral("frmControleR1")},
        {QStringLiteral("SGQTarefas"), 13619, QStringLiteral("frmSGQTarefas")},
        {QStringLiteral("SGQAcoes"), 13620, QStringLiteral("frmAcoes")},
        {QStringLiteral("SGQAcoesMelhoria"), 13621, QStringLiteral("frmAcoesMelhoria")},
        {QStringLiteral("BSC"), 13622, QStringLiteral("frmControleEmpresa")},
    };
    return modulos;
}

// The word must match exactly, case included; nullptr means it names no module.
const ModuloSGQ *Modulo(const QString &palavra)
{
    for (const ModuloSGQ &m : Modulos())
        if (m.palavra == palavra)
            return &m;
    return nullptr;
}

// Keeps what follows the last hyphen, then what follows the last dot of that: "12-3.Betão" gives
// "Betão". With the marker "Mapa Comparativo Norte.mcp" the result is "Betão norte", the added
// part being in lower case.
QString NomeMapa(const QString &nomePasta, const QString &nomeMarcador)
{
    QString nome = nomePasta.mid(nomePasta.lastIndexOf(QLatin1Char('-')) + 1);
    nome = nome.mid(nome.lastIndexOf(QLatin1Char('.')) + 1);
    while (nome.startsWith(QLatin1Char(' ')))
        nome.remove(0, 1);
    // Markers named other than the plain "Mapa Comparativo.mcp" add what sets them apart.
    static const QString base = QStringLiteral("mapa comparativo");
    // The plain marker name has exactly these 20 characters and leaves nothing to add; shorter
    // names are not looked at.
    if (nomeMarcador.size() >= base.size() + 4) {
        QString resto = nomeMarcador.toLower();
        resto.remove(base);
        resto.remove(QStringLiteral(".mcp"));
        nome += resto;
    }
    return nome;
}

Pedido Classifica(const QStringList &argumentos, bool configuracaoExiste)
{
    Pedido pedido;
    if (argumentos.isEmpty())
        return pedido;
    pedido.argumento = argumentos.first();
    const QString &a = pedido.argumento;
    if (a.isEmpty())
        return pedido;

    if (linhaEFicheiro(a, QStringLiteral("indice"))) {
        pedido.modo = Modo::Indice;
        pedido.ficheiro = QFileInfo(a).absoluteFilePath();
        return pedido;
    }
    // Without a configuration, module words and cost files fall through to the tests below.
    if (configuracaoExiste && Modulo(a)) {
        pedido.modo = Modo::Modulo;
        return pedido;
    }
    if (configuracaoExiste && linhaEFicheiro(a, QStringLiteral("custos"))) {
        const QFileInfo ficheiro(a);
        pedido.modo = Modo::CustosObra;
        pedido.ficheiro = ficheiro.absoluteFilePath();
        pedido.codigo = ficheiro.completeBaseName();
        return CodigoObraValido(pedido.codigo) ? pedido : linhaInvalido(pedido);
    }
    if (linhaEFicheiro(a, QStringLiteral("aut"))) {
        pedido.modo = Modo::Autos;
        pedido.ficheiro = QFileInfo(a).absoluteFilePath();
        return pedido;
    }
    if (linhaEFicheiro(a, QStringLiteral("bc3"))) {
        pedido.modo = Modo::Bc3;
        pedido.ficheiro = QFileInfo(a).absoluteFilePath();
        return pedido;
    }
    if (linhaEFicheiro(a, QStringLiteral("mcp"))) {
        pedido.modo = Modo::MapaComparativo;
        return linhaMapa(pedido);
    }
    if (a.endsWith(QLatin1String("pastas"))) {
        pedido.modo = Modo::ListaPastas;
        return pedido;
    }
    if (a.endsWith(QLatin1String("acoes"))) {
        // The process follows a fixed prefix of seventeen characters in the word's own element.
        static constexpr int prefixo = 17;
        // Taking from beyond the end of a short name gives an empty string, not an error.
        pedido.modo = Modo::PlanoAccoes;
        // A name too short to hold a process starts the plan with none.
        pedido.codigo = linhaUltimoElemento(a).chopped(5).mid(prefixo);
        return pedido;
    }
    if (a.endsWith(QLatin1String("fornecedores"))) {
        pedido.modo = Modo::ListaFornecedores;
        // "OB12.fornecedores" loses its last 12 characters, then the one dot left at the end,
        // giving "OB12".
        QString codigo = linhaUltimoElemento(a).chopped(12);
        if (codigo.endsWith(QLatin1Char('.')))
            codigo.chop(1);
        pedido.codigo = codigo;
        return CodigoObraValido(codigo) ? pedido : linhaInvalido(pedido);
    }
    // Nothing matched: the mode is still the one Pedido starts with, and only the argument is
    // filled in.
    return pedido;
}

} // namespace LinhaComandos
