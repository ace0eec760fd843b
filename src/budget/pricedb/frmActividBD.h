#pragma once

#include "budget/pricedb/ListaBaseDados.h"
#include "budget/engine/MotorPrecos.h"

#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

class QLabel;

// The price database's activities, by group and name, each with its unit price composed from its
// resources and, at any depth, its sub-activities (from the pricing engine). Names, units and
// groups are edited in place with undo; activities are inserted, removed, traced to the
// activities that use them and opened in the composition editor; a whole composition is copied
// from one activity and pasted over another's, loops refused.
class frmActividBD final : public ListaBaseDados
{
    Q_OBJECT

public:
    enum Coluna { ColId = 0, ColGrupo, ColNome, ColUnidade, ColOculta4, ColPreco, ColOculta6, NumColunas };

    explicit frmActividBD(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;

    Q_INVOKABLE void Actualizar() override;
    Q_INVOKABLE void Copiar() override;
    Q_INVOKABLE void colar() override;
    void Inserir_Click() override;
    void Remover_Click() override;
    void utilizacao() override;
    void CarregaActividades();

    void MSFG_DblClick() override;

    // A composition remembered by Copiar in the price column: the activity's sub-activities and
    // resources with their quantities, as they were at the copy.
    struct ComposicaoCopiada
    {
        qint64 actividade = 0;
        std::vector<std::pair<qint64, double>> actividades;
        std::vector<std::pair<qint64, double>> recursos;
    };
    const std::optional<ComposicaoCopiada> &composicaoCopiada() const { return m_copia; }

protected:
    void GravaCampo(int linha, int coluna, const ValorEscrito &valor) override;
    void DefineLargurasColunas(int W) override;
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;
    void Form_Load() override;

private:
    void ColaComposicao(int linha);
    // The composed price of one activity as the list shows it, from a fresh engine.
    QString TextoPreco(double custo) const;

    std::optional<ComposicaoCopiada> m_copia;
    // Activity -> its long text, shown as its name's tip; none for those without one.
    std::unordered_map<qint64, QString> m_textosLongos;
};
