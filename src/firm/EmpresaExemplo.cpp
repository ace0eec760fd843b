#include "firm/EmpresaExemplo.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "firm/BaseConfiguracao.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/PastaObra.h"
#include "platform/db/Database.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/fs/StagingFolder.h"
#include "platform/fs/StoredPath.h"
#include "platform/fs/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace EmpresaExemplo {

const QString CodigoObra = QStringLiteral("Exemplo");

namespace {

// The firm's folders, by the key each is kept under; the outside program's company folder stays
// unset, as the example has no such program.
struct PastaExemplo
{
    const char *chave;
    const char *nome;
};
constexpr PastaExemplo exemploPastas[] = {
    {"NomePastaDadosControlo", "Controlo"},
    {"NomePastaObras", "Obras"},
    {"NomePastaOrcamentos", "Orçamentos"},
    {"NomePastaModeloOrcamentos", "Modelos de Orçamentos"},
    {"NomePastaModeloFornecimentos", "Modelos de Fornecimentos"},
};

// Rows of the user that are not granted: the group's other firms have no folders to work in, the
// OKR panel opening by itself at every start is a habit rather than a way into a module, and the
// name and e-mail address keep their placeholders.
const char *const exemploNaoConcedidos[] = {"AcessoTornevia", "AcessoSolvarin", "AcessoDuravio", "abrirOKR",
                                            "Utilizador", "UtilizadorEmail"};

// The example firm's folder's own name in the data folder.
const QString kExemploNomePasta = QStringLiteral("Empresa Exemplo");

// A folder of the firm as the settings keep folders: ending with its separator.
QString exemploPasta(const char *nome, const QString &raiz = Pasta())
{
    return QDir(raiz).filePath(QString::fromUtf8(nome)) + QLatin1Char('/');
}

// A control folder the settings name that is not the example's is a real firm's.
bool exemploOutraEmpresa()
{
    const QString controlo = QDir::cleanPath(exemploPasta("Controlo"));
    QStringList chaves{QStringLiteral("NomePastaDadosControlo")};
    for (int i = 0; i < EmpresasGrupo::NumeroEmpresas; ++i)
        chaves << EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", i);
    for (const QString &chave : chaves) {
        const QString pasta = DefinicoesPrograma::LeTexto(chave).trimmed();
        if (!pasta.isEmpty() && QDir::cleanPath(fs::localPath(pasta)) != controlo)
            return true;
    }
    return false;
}

void exemploConcedeDireitos(db::Database &configuracao)
{
    const QString utilizador = FuncoesPublicas::UtilizadorActual();
    if (utilizador.isEmpty())
        return;
    FuncoesPublicas::CriaAutorizacoesUtilizador(configuracao, utilizador);
    QStringList marcas;
    db::Params valores{QStringLiteral("1"), utilizador};
    for (const char *campo : exemploNaoConcedidos) {
        marcas << QStringLiteral("?");
        valores.emplace_back(QString::fromLatin1(campo));
    }
    configuracao.execute(db::Replacement::creator("the example firm's files"), QStringLiteral("UPDATE ConfUtilizadores SET valor = ? WHERE utilizador = ? AND campo NOT IN (")
                             + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                         valores);
}

void exemploCriaPasta(const QString &pasta)
{
    if (!QDir().mkpath(pasta))
        throw std::runtime_error("the folder " + pasta.toStdString() + " could not be made");
}

} // namespace

QString Pasta()
{
    return QDir(DefinicoesPrograma::PastaDados()).filePath(kExemploNomePasta);
}

namespace {

// The firm's configuration with its rights, where the firm keeps it, made when missing.
void exemploConfiguracao(const QString &pastaControlo)
{
    const QString configuracao = BasesFirma::Base(pastaControlo, BaseConfiguracao::NomeFicheiro);
    if (!db::Database::exists(configuracao))
        BaseConfiguracao::CriaFicheiro(configuracao, exemploConcedeDireitos);
}

// The firm's folders, its configuration and its work, in raiz, each made when missing.
void exemploMonta(const QString &raiz, const QString &orcamentoExemplo)
{
    for (const PastaExemplo &p : exemploPastas)
        exemploCriaPasta(exemploPasta(p.nome, raiz));

    exemploConfiguracao(exemploPasta("Controlo", raiz));

    // The work: its folder is known by its cost file, and holds the work's own budget.
    const QString obra = QDir(exemploPasta("Obras", raiz)).filePath(CodigoObra);
    exemploCriaPasta(obra);
    const QString custos = QDir(obra).filePath(CodigoObra + QStringLiteral(".custos"));
    if (!QFileInfo::exists(custos) && !fs::writeWhole(custos, QByteArray()))
        throw std::runtime_error("the file " + custos.toStdString() + " could not be made");
    const QString orcamentoObra = QDir(obra).filePath(PastaObra::NomeOrcamento);
    if (QFileInfo(orcamentoExemplo).isFile() && !QFileInfo::exists(orcamentoObra))
        db::Database::open(orcamentoExemplo, db::Database::Mode::ReadOnly).backupTo(orcamentoObra);
}

} // namespace

namespace {

// The example's databases, as the firm whose folder is raiz keeps them.
QStringList exemploBases(const QString &raiz)
{
    QStringList bases;
    const QString controlo = exemploPasta("Controlo", raiz);
    const BasesFirma::Lugar lugar = BasesFirma::LugarDaPasta(controlo);
    for (const char *nome : BasesFirma::NomesBases())
        bases << BasesFirma::Base(lugar, controlo, QString::fromLatin1(nome));
    return bases;
}

} // namespace

std::optional<db::ThereAskedAhead::Question> PerguntaBases()
{
    if (exemploOutraEmpresa() || !QFileInfo::exists(Pasta()))
        return std::nullopt;
    return db::ThereAskedAhead::question(exemploBases(Pasta()));
}

bool Prepara(const QString &orcamentoExemplo, const std::function<void(const QString &pasta)> &preenche,
             const BasesFirma::Lugar &lugar)
{
    if (exemploOutraEmpresa())
        return false;
    const QString dados = DefinicoesPrograma::PastaDados();
    exemploCriaPasta(dados);
    {
        // One start at a time builds the example; a new one is built aside and named when whole.
        const fs::StagingFolder aparte(dados, kExemploNomePasta);
        const bool nova = !QFileInfo::exists(Pasta());
        const QString raiz = nova ? aparte.filePath(kExemploNomePasta) : Pasta();
        // Its databases go where the firm will keep them, before its settings can say so.
        std::optional<BasesFirma::LugarEmConstrucao> onde;
        if (lugar.noServidor())
            onde.emplace(exemploPasta("Controlo", raiz), lugar);
        // Whether each of its databases is there is asked of the firm's server once, at every
        // start: one by one, each was a login and an exchange of its own.
        const db::ThereAskedAhead perguntadas(exemploBases(raiz));
        exemploMonta(raiz, orcamentoExemplo);
        if (preenche)
            preenche(raiz);
        db::stepReached("example-whole");
        if (nova)
            aparte.moveIntoPlace(kExemploNomePasta);
    }
    db::stepReached("example-named");

    // The first firm's folders, and the folders in use, which the firm's preset takes from them.
    for (const PastaExemplo &p : exemploPastas) {
        const QString pasta = exemploPasta(p.nome);
        DefinicoesPrograma::GravaTexto(EmpresasGrupo::ChavePastaEmpresa(p.chave, 0), pasta);
        DefinicoesPrograma::GravaTexto(QString::fromLatin1(p.chave), pasta);
    }
    if (lugar.noServidor() && !BasesFirma::GuardaLugarEmpresa(0, lugar))
        throw std::runtime_error("the settings could not name the example firm's server");
    return true;
}

} // namespace EmpresaExemplo
