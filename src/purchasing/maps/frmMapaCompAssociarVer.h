#pragma once

#include "common/ChildWindow.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class MolduraSeleccao;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

// "Associação de Artigos a Mapas Comparativos": every line of the budget with the names of the
// comparison maps that hold its article, priced articles no map holds painted. A snapshot read
// from the budget file when the window loads, never refreshed and never written.
class frmMapaCompAssociarVer final : public ChildWindow
{
    Q_OBJECT

public:
    // One budget line as the unit-price list shows it, with its maps.
    struct Linha
    {
        qint64 id = 0;
        QString art, descricao, unidade, quantidade, precoUnitario, categoria;
        bool capitulo = false;     // a heading
        int nivel = 0;             // its chapter level
        bool comPreco = false;     // its sale price is not 0
        QStringList mapas;
    };
    // The lines of the budget open in DbOrcamento in the list's order, each with its maps.
    static std::vector<Linha> LeLinhas();

    explicit frmMapaCompAssociarVer(QWidget *parent = nullptr);
    ~frmMapaCompAssociarVer() override;

    ui::FlexGrid *MSFG = nullptr;
    QPushButton *Ok = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label = nullptr;

    void CarregaArtigos();
    void Form_Resize();
    void Ok_Click();
    Q_INVOKABLE void MouseWheel(int keys, int rotation, int x, int y);

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void PreencheLinhaArtigo(int p, const Linha &l);
    int AlturaTexto(const QString &texto, int largura) const;

    std::unique_ptr<MolduraSeleccao> m_moldura;
    bool m_aCarregar = false;
};
