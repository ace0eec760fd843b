#pragma once

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/engine/MotorPrecos.h"
#include "budget/pickers/EscolhaSeletor.h"
#include "common/grid/JanelaGrelha.h"

#include <QString>

#include <vector>

class QLabel;
class QPushButton;

namespace db {
class Database;
}

// The composition editor of one activity, of the open budget or of the price database: its
// sub-activities and resources with unit prices and amounts, and the activity's composed price.
// Lines are edited in place, inserted with loops refused, removed, duplicated and traced; a
// sub-activity opens an editor of its own. Prices come from the pricing engine. Rows carry the
// ID of their link row, by which every write and removal addresses it.
class frmActvRec final : public JanelaGrelha, public ComposicaoGrelha::Colunas
{
    Q_OBJECT
    Q_PROPERTY(qint64 NumeroActividadeSeleccionada MEMBER NumeroActividadeSeleccionada)
    Q_PROPERTY(bool ActividadeDeOrcamento MEMBER ActividadeDeOrcamento)
    Q_PROPERTY(QString NomeBase MEMBER NomeBase)
    Q_PROPERTY(bool TMais MEMBER TMais)
    Q_PROPERTY(QString grupoi MEMBER grupoi)
    Q_PROPERTY(int estaLeft MEMBER estaLeft)
    Q_PROPERTY(int estaTop MEMBER estaTop)
    Q_PROPERTY(bool DeMapaComparativo MEMBER DeMapaComparativo)
    Q_PROPERTY(bool ACarregar MEMBER ACarregar)
    Q_PROPERTY(int instrucao MEMBER instrucao)
    Q_PROPERTY(double PrecoTotal READ precoTotal)

public:
    explicit frmActvRec(QWidget *parent = nullptr);
    ~frmActvRec() override;

    qint64 NumeroActividadeSeleccionada = 0;
    bool ActividadeDeOrcamento = true;
    QString NomeBase;
    bool TMais = false;
    QString grupoi;
    int estaLeft = 0;
    int estaTop = 0;
    bool DeMapaComparativo = false;
    bool ACarregar = false;
    int instrucao = 0;
    int UltimaLinhaActividade = 0;
    qint64 IdEscolhido = 0;

    QPushButton *Ok = nullptr;
    QPushButton *Inserir = nullptr;
    QPushButton *InserirActv = nullptr;
    QPushButton *Remover = nullptr;
    QPushButton *UserControl11 = nullptr;
    QPushButton *UserControl13 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    // The composed unit price in the display currency, as the engine gives it.
    double precoTotal() const { return m_precoTotal; }

    // Loads the lines and the composed price; callable on a window never shown.
    Q_INVOKABLE void CarregaFlexGrid();
    void RecarregaGrelha();
    // The composed price and every line's price again from the engine, after an edit.
    void CalculaPrecoTotal();
    // The stored line of grid row r (1 and up); null for the header or past the last row.
    const MotorPrecos::LinhaActividade *linha(int r) const;

    void Ok_Click();
    void Remover_Click();
    void duplicar_click();
    void utilizacaoactv_click();
    void utilizacaorec_click();
    void InserirActv_Click();
    void Inserir_Click();
    void UserControl11_Click();
    void UserControl13_Click();

    // What a picker hands back, one entry per chosen item in choice order.
    struct Escolha
    {
        qint64 id = 0;
        QString nome;
        // Picked in the price database: the item is first copied into the budget by name.
        bool daBaseDados = false;
        EscolhaSeletor::Item item{};
    };
    // Links the chosen activities (or resources) of this activity's database, quantity 1 each,
    // refusing duplicates and loops item by item; each item is one transaction, and a failed
    // write is reported and ends the visit. IdEscolhido is the last item handled, 0 when it was
    // refused or nothing was chosen.
    void InsereSubActividades(const std::vector<Escolha> &escolhas);
    void InsereRecursos(const std::vector<Escolha> &escolhas);

    // The grid's handlers, public so that they are driven as the user drives them.
    void MSFG_KeyDown(int &KeyCode, int Shift) override;
    void MSFG_KeyPress(int &KeyAscii) override;
    void MSFG_DblClick() override;
    using JanelaGrelha::MSFG_MouseDown;
    void MSFG_MouseUp(int Button, int Shift, double x, double y) override;
    bool GravaCelula(int linha, int coluna, const QString &texto) override;

protected:
    void Form_Resize() override;
    void showEvent(QShowEvent *evento) override;

private:
    void ConstroiControlos();
    void Form_Load();
    void CarregaLinha(int r, const MotorPrecos::LinhaActividade &l);
    void MostraPrecoLinha(int r, const MotorPrecos::LinhaActividade &l);
    void MostraPrecoTotal();
    db::Database &Base() const;
    TabelasOrcamento::Conjunto ConjuntoTabelas() const;
    QString Tabela(const char *nome) const;
    // Whether this window may write now; tells the user why not.
    bool PodeEscrever();
    void MostraFalhaEscrita(const std::exception &erro);
    void AvisaCiclos(const std::vector<MotorPrecos::Ciclo> &ciclos);
    void Utilizacao(bool actividade);
    void AbreSeletor(bool actividades, bool inserirnovo);
    void ActualizaBotoesInsercao();
    void Insere(bool actividades, const std::vector<Escolha> &escolhas);
    bool InsereLigacao(bool actividade, const Escolha &e);
    void SeleccionaLinha(qint64 componente, bool actividade);

    std::vector<MotorPrecos::LinhaActividade> m_linhas;
    std::vector<std::pair<qint64, QString>> m_grupos;
    double m_precoTotal = 0;
    bool m_carregada = false;
    bool m_ciclosAvisados = false;
};
