#include "costcontrol/runs/ExecucoesRegisto.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/RegraCodigoObra.h"
#include "common/registos/RelatoriosGestao.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/DefinicoesPrograma.h"
#include "firm/Direitos.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerLoginsAhead.h"
#include "platform/db/ServerOpensKept.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>

#include <exception>
#include <map>
#include <optional>

namespace ExecucoesRegisto {

namespace {

using ImpressoesObras::Tipo;

constexpr int kSemAutorizacaoOKR = 6845;
constexpr int kObraFalhou = 6846;
constexpr int kSemObrasAssinaladas = 6847;
constexpr int kDocumentoDescartado = 6848;
constexpr int kContinuaSeguinte = 6849;
constexpr int kSemPastaControlo = 6136;

FabricaSuperficie &erSuperficies()
{
    static FabricaSuperficie fabrica;
    return fabrica;
}

std::shared_ptr<print::PrintSurface> erNovaSuperficie()
{
    return erSuperficies() ? erSuperficies()() : std::shared_ptr<print::PrintSurface>(print::createTarget(print::TargetPreview));
}

bool erVerdadeiro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Verdadeiro"), Qt::CaseInsensitive) == 0)
        return true;
    // A number converts as the classic Boolean conversion did: anything but 0 is true.
    if (const std::optional<double> n = FuncoesPublicas::LeNumero(t))
        return *n != 0;
    return false;
}

QString erSemBrancosFinais(QString codigo)
{
    while (!codigo.isEmpty() && codigo.back().isSpace())
        codigo.chop(1);
    return codigo;
}

// While a run lasts: the hourglass and the main window's bar, both gone however it ends.
class ProgressoExecucao
{
public:
    explicit ProgressoExecucao(int maximo) : m_maximo(maximo)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        valor(1);
    }
    ~ProgressoExecucao()
    {
        JanelaPrincipal::MostraProgresso(0, 0);
        QGuiApplication::restoreOverrideCursor();
    }
    ProgressoExecucao(const ProgressoExecucao &) = delete;
    ProgressoExecucao &operator=(const ProgressoExecucao &) = delete;

    void valor(int v)
    {
        JanelaPrincipal::MostraProgresso(v, m_maximo);
        // The bar and the windows are redrawn between works.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    int m_maximo;
};

// The works' records, oldest first, as erLeObras reads them: the same whatever works a run
// prints, so that the list the run's works come from sends it ahead with its own read.
db::AheadRead erLeituraObras()
{
    return {QStringLiteral("SELECT * FROM obras ORDER BY ID")};
}

// The records of obras, in their order, read before anything is drawn in one statement; a work
// without one stays without (nothing). A work is the first Obras record its code names by the
// rule's key.
bool erLeObras(const QStringList &obras, std::vector<std::optional<ImpressoesObras::Obra>> &lidas)
{
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        std::map<QString, ImpressoesObras::Obra> porChave;
        const db::AheadRead leitura = erLeituraObras();
        db::Recordset r = base.openRecordset(leitura.sql, leitura.params);
        for (; !r.eof(); r.moveNext())
            porChave.try_emplace(RegraCodigoObra::Chave(r.value(QStringLiteral("obra")).toText()),
                                 ImpressoesObras::Obra{{}, r.value(QStringLiteral("linkproject")).toText(), r.value(QStringLiteral("donoobra")).toText()});
        for (const QString &codigo : obras) {
            const auto o = porChave.find(RegraCodigoObra::Chave(codigo));
            if (o == porChave.end()) {
                lidas.push_back(std::nullopt);
                continue;
            }
            ImpressoesObras::Obra obra = o->second;
            obra.codigo = codigo;
            lidas.push_back(std::move(obra));
        }
        return true;
    } catch (const std::exception &erro) {
        qWarning() << "works register run: the works' records could not be read:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
}

void erAvisaFalha(const QString &obra, const std::exception &erro, int depois)
{
    qWarning() << "works register run: the work" << obra << "could not be printed:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kObraFalhou).arg(obra, Linguagens2::CausaTraduzida(erro)) + QStringLiteral("\n")
                                       + Linguagens2::Traduz(depois),
                                   MsgBoxCentrada::Aviso);
}

bool erSemObras(const QStringList &obras)
{
    if (!obras.isEmpty())
        return false;
    ProgressoExecucao progresso(1);
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemObrasAssinaladas), MsgBoxCentrada::Informacao);
    return true;
}

// What every run checks before its bar shows: its printout there, works to print, their records
// read; false, the user told why, when it cannot start.
bool erPreparaExecucao(Tipo tipo, const QStringList &obras, std::vector<std::optional<ImpressoesObras::Obra>> &lidas)
{
    if (!ImpressoesObras::Disponivel(tipo)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Informacao);
        return false;
    }
    return !erSemObras(obras) && erLeObras(obras, lidas);
}

} // namespace

QStringList Assinaladas(const std::vector<LinhaGrelha> &linhas)
{
    QStringList obras;
    for (const LinhaGrelha &l : linhas)
        if (l.visivel && erVerdadeiro(l.controlePlaneamento))
            obras << erSemBrancosFinais(l.obra);
    return obras;
}

QStringList Assinaladas(const std::vector<ModeloObras::Linha> &linhas)
{
    std::vector<LinhaGrelha> grelha;
    for (const ModeloObras::Linha &l : linhas)
        grelha.push_back({true, l.texto(ModeloObras::ColunaObra), l.texto(ModeloObras::ColunaControlePlaneamento)});
    return Assinaladas(grelha);
}

std::optional<QStringList> AssinaladasSemRegisto()
{
    PastaControlo = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    PastaDadosEmpresa = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDados"));
    if (PastaControlo.trimmed().isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemPastaControlo), MsgBoxCentrada::Ok);
        return std::nullopt;
    }
    // The works the register would list from the quality menu: the firm's own without the outside
    // program. Whether a work is flagged is its record's mark: the figures beside it, summed from
    // every document of the firm, are not worked out.
    ModeloObras modelo(PastaControlo);
    if (!AvisosControlo::Avisa(modelo.CarregaRegistos(PastaDadosEmpresa.trimmed().isEmpty(), PastaDadosEmpresa, true, {erLeituraObras()})))
        return std::nullopt;
    return Assinaladas(modelo.linhas());
}

bool ImprimeRelatorioOKR(const QStringList &obras)
{
    if (!Direitos::TemAutorizacao(QStringLiteral("Obras-verrelatorio"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kSemAutorizacaoOKR), MsgBoxCentrada::Aviso);
        return false;
    }
    // The run reads the cost-control, tenders and evaluations databases several times over, one
    // part after another: on a server each is opened once for the whole run.
    const db::KeptServerOpens abertas;
    std::vector<std::optional<ImpressoesObras::Obra>> lidas;
    if (!erPreparaExecucao(Tipo::Producao, obras, lidas))
        return false;

    const int k = int(obras.size());
    ProgressoExecucao progresso(k + 2);
    // The tenders' figures first, then the bar moves on before the purchases' are worked out, so
    // that a slow indicators file shows on the bar.
    ImpressoesObras::FigurasEmpresa empresa = ImpressoesObras::CalculaFigurasEmpresa([&progresso] { progresso.valor(2); });
    std::shared_ptr<print::PrintSurface> superficie = erNovaSuperficie();
    std::unique_ptr<ImpressoesObras::Documento> documento;
    try {
        documento = superficie ? ImpressoesObras::Cria(Tipo::Producao, *superficie, empresa) : nullptr;
    } catch (const std::exception &erro) {
        qWarning() << "works register run: the production report could not begin:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
    if (!documento)
        return false;
    std::vector<ImpressoesObras::Obra> impressas;
    for (const std::optional<ImpressoesObras::Obra> &o : lidas)
        if (o)
            impressas.push_back(*o);
    documento->Prepara(impressas);
    int linha = 1;
    for (int n = 0; n < k; ++n) {
        progresso.valor(n + 3);
        ObraActual = obras.at(n);
        // A work without a record gets no line and uses no number.
        if (!lidas[std::size_t(n)])
            continue;
        try {
            documento->Imprime(*lidas[std::size_t(n)], linha == 1, false);
        } catch (const std::exception &erro) {
            MsgBoxCentrada::MostraMensagens(documento->RetiraAvisos());
            erAvisaFalha(ObraActual, erro, kDocumentoDescartado);
            return false;
        }
        MsgBoxCentrada::MostraMensagens(documento->RetiraAvisos());
        ++linha;
    }
    const bool impresso = documento->Termina();
    MsgBoxCentrada::MostraMensagens(documento->RetiraAvisos());
    return impresso;
}

bool ImprimeRelatorioOKRMenu()
{
    // The works the register would list are read through the connections the run then reads by,
    // logged into at once.
    const db::KeptServerOpens abertas;
    using EsquemaControloCustos::Base;
    db::logInAhead(EsquemaControloCustos::CaminhosFicheirosFirma({Base::Controlo, Base::Orcamentos, Base::Avaliacao}, PastaControlo));
    QStringList obras;
    if (ChildWindow *registo = WindowRegistry::find(QStringLiteral("frmControle")))
        QMetaObject::invokeMethod(registo, "ObrasAssinaladas", Qt::DirectConnection, Q_RETURN_ARG(QStringList, obras));
    else if (!Direitos::TemAutorizacao(QStringLiteral("Obras-verrelatorio")))
        return ImprimeRelatorioOKR({});
    else if (const std::optional<QStringList> lidas = AssinaladasSemRegisto())
        obras = *lidas;
    else
        // The list could not be loaded, which the user was told: not a list without works.
        return false;
    return ImprimeRelatorioOKR(obras);
}

bool UmDocumento(Tipo tipo)
{
    return tipo == Tipo::SemanaAnterior || tipo == Tipo::Compras || tipo == Tipo::Producao;
}

bool ImprimeObras(Tipo tipo, const QStringList &obras)
{
    std::vector<std::optional<ImpressoesObras::Obra>> lidas;
    if (!erPreparaExecucao(tipo, obras, lidas))
        return false;
    const int k = int(obras.size());
    ProgressoExecucao progresso(k + 1);
    const bool um = UmDocumento(tipo);
    std::shared_ptr<print::PrintSurface> superficie;
    std::unique_ptr<ImpressoesObras::Documento> documento;
    bool impressa = false;
    for (int n = 0; n < k; ++n) {
        ObraActual = obras.at(n);
        // Every listed work has a record; one that lost it prints without plan or director.
        ImpressoesObras::Obra obra = lidas[std::size_t(n)].value_or(ImpressoesObras::Obra{ObraActual, {}, {}});
        try {
            if (!documento || !um) {
                documento.reset();
                superficie = erNovaSuperficie();
                documento = superficie ? ImpressoesObras::Cria(tipo, *superficie) : nullptr;
                if (!documento)
                    return impressa;
            }
            documento->Imprime(obra, !um || n == 0, !um || n == k - 1);
            MsgBoxCentrada::MostraMensagens(documento->RetiraAvisos());
            impressa = true;
        } catch (const std::exception &erro) {
            if (documento)
                MsgBoxCentrada::MostraMensagens(documento->RetiraAvisos());
            if (um) {
                erAvisaFalha(ObraActual, erro, kDocumentoDescartado);
                return false;
            }
            erAvisaFalha(ObraActual, erro, kContinuaSeguinte);
            documento.reset();
        }
        progresso.valor(n + 2);
    }
    return impressa;
}

int EnviaRelatoriosDiretores(const QString &pastaControlo)
{
    const RelatoriosGestao::Servicos &relatorios = RelatoriosGestao::Registados();
    if (!RelatoriosGestao::Disponivel())
        return 0;
    struct Responsavel
    {
        QString nome;
        QString email;
        bool comObras = false;
    };
    std::vector<Responsavel> responsaveis;
    try {
        db::Database base = BaseControlo::Abre(pastaControlo);
        db::Recordset r = base.openRecordset(QStringLiteral("SELECT nome, email FROM Responsaveis ORDER BY ID"));
        for (; !r.eof(); r.moveNext())
            responsaveis.push_back({r.value(0).toText(), r.value(1).toText()});
        for (Responsavel &p : responsaveis)
            p.comObras = base.scalar(QStringLiteral("SELECT COUNT(*) FROM Obras WHERE Estado = ? AND controleplaneamento = ? AND donoobra = ?"),
                                     {db::Value(true), db::Value(true), p.nome})
                             .toLong()
                         > 0;
    } catch (const std::exception &erro) {
        qWarning() << "works register: the site directors could not be read:" << erro.what();
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(pastaControlo));
        return 0;
    }
    int enviados = 0;
    for (const Responsavel &p : responsaveis) {
        if (!p.comObras)
            continue;
        // A director without an address is told about by the sending, which sends nothing.
        const QString html = relatorios.producao(p.nome);
        if (html.isEmpty())
            return enviados; // the report has said why it could not be made: the others would fail alike
        if (relatorios.enviaSemanal(html, p.email.trimmed()))
            ++enviados;
    }
    return enviados;
}

void DefineSuperficies(FabricaSuperficie fabrica)
{
    erSuperficies() = std::move(fabrica);
}

} // namespace ExecucoesRegisto
