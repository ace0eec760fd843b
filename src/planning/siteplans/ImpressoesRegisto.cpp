#include "planning/siteplans/ImpressoesRegisto.h"

#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/RegraCodigoObra.h"
#include "common/registos/ImpressoesObras.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "firm/DefinicoesPrograma.h"
#include "planning/print/ImprimirCompras.h"
#include "planning/print/RelatorioObra.h"
#include "planning/print/ImprimirSemanaObra.h"
#include "planning/print/ExecucaoImpressaoPlanoSemanal.h"
#include "planning/siteplans/data/NumerosObra.h"
#include "planning/siteplans/RelatoriosObra.h"
#include "planning/siteplans/reports/FigurasRelatorioObra.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/office/ProjectPlan.h"
#include "platform/settings/Settings.h"

#include <QDebug>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

using ImpressoesObras::Obra;
using ImpressoesObras::Tipo;

QString irPastaControlo()
{
    const QString pasta = DefinicoesPrograma::LeTexto(QStringLiteral("NomePastaDadosControlo"));
    return pasta.isEmpty() ? PastaControlo : pasta;
}

ImprimirRelatorioObra::Metas irMetas(const QString &pasta)
{
    db::Database base = BaseControlo::Abre(pasta);
    return relatoriosobra::LeMetas(base);
}

// The production report reads its works' figures together at its first work: the plans from
// their files, then the delay register, the orders, the weekly plans and the cost sheets of all the
// works in a few statements a table; each work's line then prints from what was read.
class DocumentoProducao final : public ImpressoesObras::Documento
{
public:
    DocumentoProducao(print::PrintSurface &superficie, const ImpressoesObras::FigurasEmpresa &empresa, const QString &pasta)
        : m_relatorio(superficie, nullptr, irMetas(pasta), empresa, ImprimirRelatorioObra::Documento::Producao), m_pasta(pasta)
    {
    }

    void Prepara(const std::vector<Obra> &obras) override { m_obras = obras; }

    void Imprime(const Obra &obra, bool, bool) override
    {
        if (!m_base)
            m_base = BaseControlo::Abre(m_pasta);
        // Today is asked where the figures are read: at the first work for them all, or for a work
        // read on its own.
        if (m_lidas.empty())
            le(obra, Relogio::Hoje());
        // The work the run hands over next is the next one it named; another is read on its own.
        Lida lida = m_proxima < m_lidas.size() && m_lidas[m_proxima].codigo == obra.codigo ? std::move(m_lidas[m_proxima++])
                                                                                          : leUma(obra, Relogio::Hoje());
        if (!lida.figuras.atrasos.aviso.isEmpty())
            m_avisos.push_back({lida.figuras.atrasos.aviso, MensagensUtilizador::Ok});
        relatoriosobra::ImprimeLinhaProducao(m_relatorio, lida.semanas, obra.codigo, lida.figuras, lida.custos);
    }

    bool Termina() override { return relatoriosobra::TerminaRelatorioProducao(m_relatorio, m_avisos); }

private:
    struct Lida
    {
        QString codigo;
        planocompras::NumerosObra figuras;
        relatoriosobra::TabelaSemanas semanas;
        ImprimirRelatorioObra::FigurasObra custos;
    };

    // Every work the run named, from the first it hands over (a run that named none: that one).
    void le(const Obra &primeira, const QDate &hoje)
    {
        if (m_obras.empty())
            m_obras.push_back(primeira);
        // Works that link the same plan file share its one reading: the file is read, and its
        // purchases and finish worked out, once for the run.
        std::map<QString, std::unique_ptr<office::ProjectPlan>> planos;
        std::vector<std::pair<QString, const office::ProjectPlan *>> pedidos;
        QStringList codigos;
        for (const Obra &o : m_obras) {
            auto plano = planos.find(o.link);
            if (plano == planos.end())
                plano = planos.emplace(o.link, planocompras::LePlanoObra(o.link)).first;
            pedidos.emplace_back(o.codigo, plano->second.get());
            codigos << o.codigo;
        }
        // What follows the delay register reads the works' orders, plans and cost sheets, none
        // depending on another's rows nor on the register's: said ahead with the register's own
        // reads, a server answers them all in one exchange.
        std::vector<db::AheadRead> leituras = relatoriosobra::LeiturasDadosProducao(*m_base, codigos);
        for (db::AheadRead &l : relatoriosobra::LeiturasCustosObras(*m_base, m_pasta, codigos))
            leituras.push_back(std::move(l));
        std::vector<planocompras::NumerosObra> figuras = planocompras::NumerosObra::calculaVarias(*m_base, pedidos, hoje, leituras);
        const std::map<QString, relatoriosobra::DadosSemanas> semanas = relatoriosobra::LeDadosProducao(*m_base, codigos);
        // The cost sheets open the database to read only: let go of it meanwhile, so that on a
        // server, where the run keeps it open, they read through the same connection.
        m_base.reset();
        std::vector<ImprimirRelatorioObra::FigurasObra> custos =
            relatoriosobra::FigurasCustosObras(m_pasta, codigos, FuncoesPublicas::VerificaAcessoPasta);
        m_base = BaseControlo::Abre(m_pasta);
        for (std::size_t i = 0; i < m_obras.size(); ++i) {
            const auto d = semanas.find(RegraCodigoObra::Chave(m_obras[i].codigo));
            relatoriosobra::DadosSemanas dados = d != semanas.end() ? d->second : relatoriosobra::DadosSemanas{};
            dados.compras = figuras[i].compras.compras;
            m_lidas.push_back({m_obras[i].codigo, std::move(figuras[i]), relatoriosobra::CalculaSemanas(dados, hoje, true), std::move(custos[i])});
        }
    }

    Lida leUma(const Obra &obra, const QDate &hoje)
    {
        const std::unique_ptr<office::ProjectPlan> plano = planocompras::LePlanoObra(obra.link);
        Lida l{obra.codigo, planocompras::NumerosObra::calcula(*m_base, obra.codigo, plano.get(), hoje), {},
               relatoriosobra::FigurasCustosObras(m_pasta, {obra.codigo}, FuncoesPublicas::VerificaAcessoPasta)[0]};
        l.semanas = relatoriosobra::FigurasGraficos(*m_base, obra.codigo, l.figuras.compras, hoje, true);
        return l;
    }

    ImprimirRelatorioObra::RelatorioObra m_relatorio;
    QString m_pasta;
    std::vector<Obra> m_obras;
    std::optional<db::Database> m_base;
    std::vector<Lida> m_lidas;
    std::size_t m_proxima = 0;
};

class DocumentoSemana final : public ImpressoesObras::Documento
{
public:
    DocumentoSemana(print::PrintSurface &superficie, Tipo tipo) : m_superficie(superficie), m_tipo(tipo) {}
    ~DocumentoSemana() override
    {
        // A run that stopped before its last work leaves no document for the next printout.
        planosemanal::ExecucaoImpressaoPlanoSemanal &execucao = planosemanal::ExecucaoImpressaoPlanoSemanal::actual();
        if (execucao.documento() == &m_superficie)
            execucao.larga();
    }

    void Imprime(const Obra &obra, bool primeira, bool ultima) override
    {
        planosemanal::PedidoSemanaObra pedido;
        pedido.obra = obra.codigo;
        // The week under planning by the calendar; last week's analysis is the week before it.
        const QDate segunda = planosemanal::segundaFeiraPlaneamento(Relogio::Hoje());
        pedido.segunda = m_tipo == Tipo::SemanaAnterior ? segunda.addDays(-7) : segunda;
        pedido.semanas = int(settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NSemanas"),
                                                        planosemanal::PerfilQuadro::obra().semanasPorOmissao));
        pedido.director = obra.director;
        pedido.primeiraObra = primeira;
        pedido.ultimaObra = ultima;
        pedido.directo = m_tipo != Tipo::PlanoDetalhado;
        planosemanal::ImpressaoSemanaObra tipo = planosemanal::ImpressaoSemanaObra::SemanaAnterior;
        if (m_tipo == Tipo::PlanoDetalhado)
            tipo = planosemanal::ImpressaoSemanaObra::PlanoDetalhado;
        else if (m_tipo == Tipo::CincoSemanas)
            tipo = planosemanal::ImpressaoSemanaObra::Antecipacao;
        db::Database base = BaseControlo::Abre(irPastaControlo());
        planosemanal::ImprimeSemanaObra(nullptr, m_superficie, base, pedido, tipo);
    }

private:
    print::PrintSurface &m_superficie;
    Tipo m_tipo;
};

class DocumentoCompras final : public ImpressoesObras::Documento
{
public:
    explicit DocumentoCompras(print::PrintSurface &superficie) : m_execucao(superficie, nullptr) {}

    void Imprime(const Obra &obra, bool, bool ultima) override
    {
        const QDate hoje = Relogio::Hoje();
        ImprimirCompras::Obra impressa;
        impressa.obra = obra.codigo;
        impressa.director = obra.director;
        planocompras::ComprasObra compras;
        if (const std::unique_ptr<office::ProjectPlan> plano = planocompras::LePlanoObra(obra.link))
            compras = planocompras::ClassificaCompras(*plano, hoje);
        db::Database base = BaseControlo::Abre(irPastaControlo());
        // The PPC of the purchase list's head, as the site's charts work it out.
        const relatoriosobra::Indicadores ppc = relatoriosobra::FigurasGraficos(base, obra.codigo, compras, hoje, false).indicadores;
        impressa.ppcMedio = ppc.ppcMedio;
        impressa.ppcSemana = ppc.ppcSemana;
        using planocompras::TextoPrazo;
        for (const planocompras::CompraPlano &c : compras.compras)
            impressa.compras.push_back({c.compra, TextoPrazo(c.dataconsulta), TextoPrazo(c.dataadjudicacao), TextoPrazo(c.dataInicio()), c.adjudicacaoefetuada,
                                        c.consultaAtrasada, c.compraAtrasada});
        m_execucao.imprime(impressa, true, ultima);
    }

private:
    ImprimirCompras::ExecucaoImpressaoCompras m_execucao;
};

} // namespace

void RegistaImpressoesRegisto()
{
    ImpressoesObras::Define(
        [](Tipo tipo, print::PrintSurface &superficie,
           const ImpressoesObras::FigurasEmpresa &empresa) -> std::unique_ptr<ImpressoesObras::Documento> {
            switch (tipo) {
            case Tipo::Producao:
                return std::make_unique<DocumentoProducao>(superficie, empresa, irPastaControlo());
            case Tipo::SemanaAnterior:
            case Tipo::PlanoDetalhado:
            case Tipo::CincoSemanas:
                return std::make_unique<DocumentoSemana>(superficie, tipo);
            case Tipo::Compras:
                return std::make_unique<DocumentoCompras>(superficie);
            }
            return nullptr;
        },
        [](Tipo) { return true; });
}
