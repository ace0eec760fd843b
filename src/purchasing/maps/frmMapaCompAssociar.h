#pragma once

#include "purchasing/maps/AssociacaoMapa.h"
#include "purchasing/maps/JanelaAssociacao.h"

// The budget lines of one comparison map: every line of the budget in its order, with its
// quantity, sale unit price, direct-price category and the maps holding it; the lines the map
// holds open chosen. "Aceitar" makes the map's articles match the choice, in one write; Cancel
// and the close box write nothing. The opener sets MapaComparativoID and EsteMapa first.
class frmMapaCompAssociar final : public JanelaAssociacao
{
    Q_OBJECT
    Q_PROPERTY(qlonglong MapaComparativoID MEMBER MapaComparativoID)
    Q_PROPERTY(QString EsteMapa MEMBER EsteMapa)

public:
    explicit frmMapaCompAssociar(QWidget *parent = nullptr);

    qlonglong MapaComparativoID = 0;
    QString EsteMapa;

    // Grid row where the first line of the map stands; 0 when none.
    int PrimeiraLinhaAssociada = 0;

    const std::vector<AssociacaoMapa::LinhaArtigo> &Linhas() const { return m_linhas; }

    void CarregaArtigos();
    void Ok_Click() override;

protected:
    void showEvent(QShowEvent *evento) override;
    std::vector<double> Larguras() const override;
    int CorEscolhida(int linha) const override;

private:
    void PreencheLinhaArtigo(int r, const AssociacaoMapa::LinhaArtigo &l);

    std::vector<AssociacaoMapa::LinhaArtigo> m_linhas; // row r stands for entry r - 1
    bool m_carregada = false;
};
