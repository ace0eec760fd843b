#include "costcontrol/AvisosControlo.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "firm/Direitos.h"
#include "platform/db/Database.h"

#include <QDebug>
#include <QDir>

namespace {

constexpr int kPerguntaCriar = 6100;
constexpr int kSemDireitoCriar = 6101;
constexpr int kNaoCriado = 6102;

void avisosAviso(const QString &texto)
{
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Aviso);
}

// Only a user who runs the firm may make its cost-control file; anyone else is told which file
// is missing. On a server it is a database of that server's, which only a move puts there: said
// as the server's to everyone, and never made empty by opening a window, as every workstation
// would then open it as the firm's.
bool avisosCriaAPedido(const QString &caminho)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    if (db::Database::isServerPath(caminho)) {
        avisosAviso(Linguagens2::TextoNaoAbre(caminho));
        return false;
    }
    if (!Direitos::TemAutorizacao(QStringLiteral("Empresa"))) {
        avisosAviso(Linguagens2::Traduz(kSemDireitoCriar).arg(nome));
        return false;
    }
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPerguntaCriar).arg(nome), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return false;
    try {
        BaseControlo::CriaBaseControlo(caminho);
    } catch (const std::exception &e) {
        qWarning() << "The cost-control database could not be made at" << caminho << ":" << e.what();
        avisosAviso(Linguagens2::Traduz(kNaoCriado).arg(nome));
        return false;
    }
    return true;
}

} // namespace

namespace BaseControlo {

void AvisaFalha(const std::exception &erro, const QString &caminho)
{
    AvisosControlo::Avisa(MensagemFalha(erro, caminho));
}

} // namespace BaseControlo

namespace AvisosControlo {

void Avisa(const BaseControlo::Mensagem &mensagem)
{
    // A row added without a word of its own tells nothing.
    if (mensagem.texto.isEmpty())
        return;
    MsgBoxCentrada::Mostra(mensagem);
}

void Avisa(const std::vector<BaseControlo::Mensagem> &mensagens)
{
    for (const BaseControlo::Mensagem &m : mensagens)
        Avisa(m);
}

bool Avisa(const ModeloObras::Carga &carga)
{
    Avisa(carga.mensagens);
    return carga.feito;
}

BaseControlo::Relatorio ActualizaBaseControlo(const QString &pastaControlo)
{
    BaseControlo::Relatorio relatorio = BaseControlo::ActualizaBaseControlo(pastaControlo);
    if (relatorio.ficheiroEmFalta) {
        if (!avisosCriaAPedido(BaseControlo::CaminhoFicheiro(pastaControlo)))
            return relatorio;
        relatorio = BaseControlo::ActualizaBaseControlo(pastaControlo);
        relatorio.ficheiroCriado = !relatorio.ficheiroEmFalta;
    }
    Avisa(relatorio.mensagens);
    return relatorio;
}

BaseControlo::Relatorio ActualizaConjunto(const QString &pastaControlo, EsquemaControloCustos::Conjunto conjunto,
                                          BaseControlo::TabelasEmFalta emFalta)
{
    BaseControlo::Relatorio relatorio = BaseControlo::ActualizaConjunto(pastaControlo, conjunto, emFalta);
    Avisa(relatorio.mensagens);
    return relatorio;
}

BaseControlo::Relatorio AdicionaEmFalta(db::Database &base, EsquemaControloCustos::Conjunto conjunto)
{
    BaseControlo::Relatorio relatorio = BaseControlo::AdicionaEmFalta(base, conjunto);
    Avisa(relatorio.mensagens);
    return relatorio;
}

} // namespace AvisosControlo
