#include "suppliers/JanelasFornecedores.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "suppliers/consultations/frmControleConsultas.h"
#include "suppliers/data/IndicadoresPS02.h"
#include "suppliers/consultations/frmControleConsultasObra.h"
#include "suppliers/consultations/frmControleListaFornecEspec.h"
#include "suppliers/register/ListasAvaliacoesMes.h"
#include "suppliers/register/frmControleFornecClassif.h"
#include "suppliers/register/frmControleListaFornec.h"
#include "suppliers/register/frmControleListaFornecDetalhe.h"
#include "suppliers/register/frmControleListaFornecDetalhePot.h"
#include "suppliers/register/frmControleListaFornecPot.h"

#include <QPointer>

void PreparaEspecialidades(ChildWindow &janela, EnvioEspecialidades envio)
{
    if (auto *especialidades = qobject_cast<frmControleListaFornecEspec *>(&janela))
        especialidades->NaoEnviaEmail = envio == EnvioEspecialidades::SemEnvio;
}

void registerSupplierWindows()
{
    // The production report of the works register reads the last month of the purchases indicators.
    IndicadoresPS02::RegistaFigurasEmpresa();
    IndicadoresPS02::RegistaMetas();
    // The register is one window for the menu and the module start; the buttons of other
    // windows ask for a new one each time.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornec"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleListaFornec; });
    // The purchases indicators: one window for the menu.
    WindowRegistry::registerWindow(QStringLiteral("frmControleFornecClassif"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleFornecClassif; });
    // The evaluations of a month behind the indicators: modal, a new list per month opened.
    const auto lista = [](const char *forma, WindowRegistry::Factory fabrica) {
        WindowRegistry::registerWindow(QString::fromLatin1(forma), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                       WindowRegistry::Policy::New, std::move(fabrica), WindowRegistry::Presentation::Modal);
    };
    lista("frmControleFornecClassif6", [] { return new frmControleFornecClassif6; });
    lista("frmControleFornecClassif8", [] { return new frmControleFornecClassif8; });
    lista("frmControleFornecDesc", [] { return new frmControleFornecDesc; });
    // A supplier's detail is modal, a new one for every supplier opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecDetalhe"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleListaFornecDetalhe; });
    // The referenced suppliers: one register for the menu; their editor modal, a new one per
    // supplier opened.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecPot"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleListaFornecPot; });
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecDetalhePot"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleListaFornecDetalhePot; },
                                   WindowRegistry::Presentation::Modal);
    // The supplier selector: one for the menu; the registers and purchase editors ask for a new
    // one, run modally, for each request.
    WindowRegistry::registerWindow(QStringLiteral("frmControleListaFornecEspec"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleListaFornecEspec; });
    // The budget's consultations: one register; a map's: modal, a new one per map.
    WindowRegistry::registerWindow(QStringLiteral("frmControleConsultas"), QString(), WindowRegistry::Policy::Shared,
                                   [] { return new frmControleConsultas; });
    WindowRegistry::registerWindow(QStringLiteral("frmControleConsultasObra"), QString::fromLatin1(ChildWindow::TagSemSeparador),
                                   WindowRegistry::Policy::New, [] { return new frmControleConsultasObra; },
                                   WindowRegistry::Presentation::Modal);
}

qint64 AbreFichaFornecedor(const QString &forma, qint64 codigo, const QString &titulo)
{
    if (!WindowRegistry::isRegistered(forma)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return codigo;
    }
    QPointer<ChildWindow> janela(WindowRegistry::create(forma, WindowRegistry::Policy::New));
    if (!janela)
        return codigo;
    janela->setProperty("Fornecedor", codigo);
    if (!titulo.isNull())
        janela->setWindowTitle(titulo);
    ui::dialogHost().runModal(*janela);
    const qint64 fim = janela ? janela->property("Fornecedor").toLongLong() : codigo;
    delete janela.data();
    return fim;
}
