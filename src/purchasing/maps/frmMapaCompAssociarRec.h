#pragma once

#include "purchasing/maps/AssociacaoMapa.h"
#include "purchasing/maps/JanelaAssociacao.h"

#include <array>
#include <unordered_map>
#include <unordered_set>

class QRadioButton;

// The budget's resources of one type at a time, banded by group, each with the quantity the
// whole budget uses, its unit price and the total, to become additional lines of a map. The type
// is the program's shared resource filter. "Aceitar" hands the chosen rows over in Escolhidos
// (grid order) and writes nothing; Cancel and the close box leave it empty.
class frmMapaCompAssociarRec final : public JanelaAssociacao
{
    Q_OBJECT
    Q_PROPERTY(QString EsteMapa MEMBER EsteMapa)
    Q_PROPERTY(QVariantList RecursosEscolhidos READ RecursosEscolhidos)

public:
    explicit frmMapaCompAssociarRec(QWidget *parent = nullptr);

    QString EsteMapa;
    std::array<QRadioButton *, 5> Option1{};

    // What "Aceitar" hands over: the figures as shown.
    std::vector<AssociacaoMapa::RecursoEscolhido> Escolhidos;
    QVariantList RecursosEscolhidos() const { return AssociacaoMapa::ParaVariantes(Escolhidos); }

    void CarregaRecursos();
    void Option1_Click(int indice);
    void Ok_Click() override;

protected:
    void showEvent(QShowEvent *evento) override;
    std::vector<double> Larguras() const override;
    int CorEscolhida(int linha) const override;

private:
    void MostraTipoRecurso();
    void PreencheLinhaRecurso(int r, const AssociacaoMapa::LinhaRecurso &l);

    std::vector<AssociacaoMapa::LinhaRecurso> m_linhas; // row r stands for entry r - 1
    std::unordered_map<qint64, double> m_quantidades;   // read once per opening
    std::unordered_set<qint64> m_semQuantidade;         // reached through a loop: no figure
    bool m_quantidadesLidas = false;
    qint64 GrupoAnterior = 0; // kept from one load to the next
    bool FaixaActiva = false;
    bool m_carregada = false;
};
