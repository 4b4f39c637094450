#include "frmFormList.h"

#include "AppError.h"
#include "ControlFormats.h"
#include "DataListFile.h"
#include "DataListQuery.h"
#include "DateText.h"
#include "FileDialogService.h"
#include "ListCells.h"
#include "ListModel.h"
#include "MessageService.h"
#include "ProgramPaths.h"
#include "ShellWindows.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"
#include "clsCommitteeInfo.h"
#include "clsReport_IFace.h"
#include "modCommitteeSQL.h"
#include "modErrorMgmt.h"
#include "modGlobal.h"
#include "modLvwAPI.h"
#include "tw_version.h"
#include "ui_frmFormList.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QTreeView>
#include <functional>
#include <optional>

using tw::ui::Buttons;
using tw::ui::Icon;

namespace {

const QString kDataListMode = QStringLiteral("DataList");
const QString kViewer = QStringLiteral("frmViewer");

// The window's size at opening, unless its content asks for more.
constexpr int kWidth = 601;
constexpr int kHeight = 442;

// The forms list's columns.
enum Column { colNum, colCode, colName, colFile };

// Each blank form's code and its form type among the 2003 forms.
struct CodeType {
    const char* code;
    long formType;
};
const CodeType kCodeTypes[] = {
    {"1000", 1011},  {"1010", 1012},  {"1100", 1015},  {"1205", 1020},  {"1210", 1021},  {"1220", 1022},
    {"1230", 1023},  {"1240", 1024},  {"1250", 1025},  {"1260", 1026},  {"1310", 1031},  {"1320", 1032},
    {"1330", 1033},  {"1410", 1041},  {"1420", 1042},  {"1430", 1043},  {"1440", 1044},  {"1510", 1051},
    {"1610", 1061},  {"1620", 1062},  {"1710", 1071},  {"1720", 1072},  {"2100A", 1101}, {"2100B", 1102},
    {"2100C", 1103}, {"2100D", 1104}, {"2100E", 1105}, {"2110", 1110},  {"2120", 1111},  {"2130", 1112},
    {"2210", 1120},  {"2220", 1121},  {"2500", 1122},  {"2510", 1123},  {"3100", 1131},  {"3200", 1132},
    {"3300", 1133},  {"3400", 1134},  {"3500", 1135},  {"3600", 1138},  {"3700", 1139},  {"3800", 1140},
    {"4000", 1160},  {"4010", 1161},  {"4100", 1162},  {"4110", 1163},  {"4200", 1164},  {"6100", 1181},
    {"6200", 1182},  {"6300", 1183},
};

QString appTitle() { return QString::fromUtf8(tw::version::kTitle); }

// Each list type's suggested export file name and printed report type.
const char* const kSuggestedNames[] = {"Employment Information.csv", "Contribution Information.csv",
                                       "Expenditure Information.csv"};
constexpr long kDataListReportTypes[] = {14, 15, 16};

// An amount as money text; one that the books cannot hold (written there by other means) shows
// empty rather than hiding the whole list.
QString AmountText(const tw::db::Field& f)
{
    try {
        const tw::Value v = f.value();
        if (v.type() == tw::Value::Type::Currency)
            return modControlFuns::FormatMoney(v.toCurrency());
        return modControlFuns::FormatMoney(v.text());
    } catch (const tw::AppError&) {
        return {};
    }
}

}

struct frmFormList::Private {
    explicit Private(frmFormList* owner) : q(owner) {}
    frmFormList* q;
    Ui::frmFormList ui;

    QString mode;
    long orgID = 0;
    // The facade of the last print request, released by the next one and with the window.
    std::unique_ptr<clsReport_IFace> report;
    bool sortState = false;
    bool rowSelected = false;
    // The list's width at load: the data-list columns' widths are parts of it.
    int listWidth = 0;
    // The data lists: the SQL and list type of the last Apply, the committee chosen (-1 none, 0
    // every one), the export's folder and file (the suggested name, later the chosen full path).
    QString dataListSQL;
    int listType = DataListQuery::Employment;
    long committeeID = -1;
    QString exportFolder;
    QString exportFile;

    bool dataListMode() const { return mode == kDataListMode; }

    void SetupFormListColumns();
    bool LoadFormList(const QString& day);
    void CheckListSelection();
    void UpdateViewButton();
    void cmdView_Click();
    void ViewReport();
    void ViewReportData();
    // Runs the facade set up by `setup` and shows its report in the viewer; `caption` heads the
    // box of an unexpected failure.
    void ShowReport(const std::function<void(clsReport_IFace&)>& setup, const QString& caption);

    void SetupDataListColumns(int type);
    void LoadNameTypeFilter();
    bool GetandPopulateCommitteeList();
    void SetSelectedCommittee();
    int ChosenListType() const;
    void Apply();
    bool LoadDataList(const QString& day);
    void cmdExport_Click();
    bool BrowseFile();
    void ExportList(const QString& folder, const QString& file);
};

frmFormList::frmFormList(QWidget* parent) : DataWindow(parent), d(std::make_unique<Private>(this))
{
    Ui::frmFormList& ui = d->ui;
    ui.setupUi(this);
    SetDefaultAndCancel(nullptr, nullptr);
    modLvwAPI::PrepareListView(ui.lvForms);
    modLvwAPI::ArrowKeysStartAtFirstRow(ui.lvForms);
    ui.lvForms->header()->setStretchLastSection(false);
    // The two columns shown take nineteen twentieths of the list: nothing to scroll sideways to.
    ui.lvForms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AttachField(ui.txtStartDate, FieldFilter::Kind::Date);
    AttachField(ui.txtEndDate, FieldFilter::Kind::Date);
    ui.fraFilters->setVisible(false);

    connect(ui.lvForms->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { d->sortState = modLvwAPI::SortListViewByColumn(d->ui.lvForms, c, d->sortState); });
    connect(ui.cmdView, &QPushButton::clicked, this, [this] { d->cmdView_Click(); });
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(ui.cmdApply, &QPushButton::clicked, this, [this] { d->Apply(); });
    connect(ui.cmdExport, &QPushButton::clicked, this, [this] { d->cmdExport_Click(); });
    connect(ui.cboCommittee, &QComboBox::currentIndexChanged, this, [this] { d->SetSelectedCommittee(); });
    const std::pair<QRadioButton*, int> options[] = {{ui.optEmpList, DataListQuery::Employment},
                                                      {ui.optContList, DataListQuery::Contributions},
                                                      {ui.optExpList, DataListQuery::Expenditures}};
    for (const auto& [option, type] : options)
        connect(option, &QRadioButton::clicked, this,
                [this, type = type] { d->exportFile = QLatin1String(kSuggestedNames[type]); });
    ui.lvForms->viewport()->installEventFilter(this);
    ui.lvForms->installEventFilter(this);
}

frmFormList::~frmFormList() = default;

QString frmFormList::FormType() const { return d->mode; }
void frmFormList::setFormType(const QString& mode) { d->mode = mode; }
long frmFormList::OrgID() const { return d->orgID; }
void frmFormList::setOrgID(long id) { d->orgID = id; }

long frmFormList::FormTypeOfCode(const QString& code)
{
    for (const CodeType& c : kCodeTypes)
        if (code == QLatin1String(c.code))
            return c.formType;
    return 0;
}

void frmFormList::onLoad()
{
    Ui::frmFormList& ui = d->ui;
    // With the filters of the data lists shown, the window opens at its size or at what its
    // content needs, and is never made smaller than that.
    ui.fraFilters->setVisible(d->dataListMode());
    resize(QSize(kWidth, kHeight).expandedTo(minimumSizeHint()));
    setMinimumSize(size());
    // Laid out now, while hidden (the window, then the frame in it), so the list's columns take
    // their parts of its width at opening.
    for (QLayout* l : {layout(), ui.grpForms->layout()}) {
        l->invalidate();
        l->activate();
    }
    d->listWidth = ui.lvForms->width();
    if (d->dataListMode()) {
        setWindowTitle(QStringLiteral("Data List"));
        ui.cmdView->setText(QStringLiteral("&Print"));
        // The data lists' columns are wider than the list together.
        ui.lvForms->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        d->SetupDataListColumns(DataListQuery::Employment);
        d->LoadNameTypeFilter();
        ui.cboNameFilter->setCurrentIndex(0);
        // Without its committees the window cannot offer the choice its lists are made by: it
        // closes after the box has said why.
        if (!d->GetandPopulateCommitteeList()) {
            Unload();
            return;
        }
        d->exportFile = QLatin1String(kSuggestedNames[DataListQuery::Employment]);
    } else {
        d->SetupFormListColumns();
        d->LoadFormList(modControlFuns::Today());
        d->UpdateViewButton();
    }
}

void frmFormList::onUnload()
{
    d->dataListSQL.clear();
    d->report.reset();
}

bool frmFormList::eventFilter(QObject* watched, QEvent* e)
{
    QTreeView* list = d->ui.lvForms;
    if (watched == list->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, [this] { d->CheckListSelection(); }, Qt::QueuedConnection);
        else if (e->type() == QEvent::MouseButtonDblClick && d->ui.cmdView->isEnabled()) {
            // After the press has selected the row under it.
            QMetaObject::invokeMethod(this, [this] { d->cmdView_Click(); }, Qt::QueuedConnection);
        }
    } else if (watched == list && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down)
            d->CheckListSelection();
    }
    return DataWindow::eventFilter(watched, e);
}

// ---- the forms list ------------------------------------------------------------------------------

void frmFormList::Private::SetupFormListColumns()
{
    const int w = ui.lvForms->width();
    modLvwAPI::SetColumns(ui.lvForms, {{QStringLiteral("Num"), QStringLiteral("Sequence"), 0, ListColumn::Number},
                                       {QString(), QStringLiteral("Code"), w * 3 / 20, ListColumn::Text, Qt::AlignHCenter},
                                       {QString(), QStringLiteral("Form Name"), w * 16 / 20},
                                       {QString(), QStringLiteral("File Name"), 0}});
}

// The forms current on the day, by sequence and then name; false, and an empty list, when there
// is none or they cannot be read (the error box says why).
bool frmFormList::Private::LoadFormList(const QString& day)
{
    ListModel* list = ListModel::Of(ui.lvForms);
    list->Clear();
    rowSelected = false;
    const auto d = tw::datetext::parse(day);
    if (!d)
        return false;
    const QString on = modCommitteeSQL::SqlValue(tw::datetext::mdy(d->date()));
    const QString after = modCommitteeSQL::SqlValue(tw::datetext::mdy(d->date().addDays(1)));
    if (on.isEmpty() || after.isEmpty())
        return false;
    try {
        const tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("SELECT code, \"desc\", file_name, sequence FROM lk_form ")
                                                             + QStringLiteral("WHERE effective_date < ") + after
                                                             + QStringLiteral(" AND (expire_date is null OR expire_date > ")
                                                             + on + QStringLiteral(") ORDER BY sequence, 2 "),
                                                         {}, modGlobal::QueryFlag::SecondConnection);
        list->BeginFill(int(rs->rowCount()));
        for (; !rs->eof(); rs->moveNext()) {
            const QString sequence = rs->field(3).isNull() ? QStringLiteral("0") : rs->field(3).text();
            list->AddRow({sequence, rs->field(0).text(), rs->field(1).text(), rs->field(2).text()});
        }
        list->EndFill();
        if (list->RowCount() == 0)
            return false;
        modLvwAPI::SetListItemState(ui.lvForms, -1);
        return true;
    } catch (...) {
        // An empty list would read as "no forms": the treasurer is told it could not be read.
        list->Clear();
        modGlobal::ShowError(QStringLiteral("Error retrieving the form list."), QStringLiteral("frmFormList.LoadFormList"));
        return false;
    }
}

void frmFormList::Private::CheckListSelection()
{
    if (modLvwAPI::SelectedRow(ui.lvForms) >= 0) {
        rowSelected = true;
        UpdateViewButton();
    } else {
        rowSelected = false;
    }
}

void frmFormList::Private::UpdateViewButton()
{
    ui.cmdView->setEnabled(modLvwAPI::RowCount(ui.lvForms) > 0 && rowSelected);
}

void frmFormList::Private::cmdView_Click()
{
    if (dataListMode()) {
        if (modLvwAPI::RowCount(ui.lvForms) > 0)
            ViewReportData();
        return;
    }
    if (rowSelected)
        ViewReport();
}

// The selected form, blank, in the viewer.
void frmFormList::Private::ViewReport()
{
    const int row = modLvwAPI::SelectedRow(ui.lvForms);
    const QString code = row >= 0 ? modLvwAPI::CellText(ui.lvForms, row, colCode) : QString();
    ShowReport(
        [&](clsReport_IFace& r) {
            r.setReportFilePath(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/2002/"));
            r.setReportType(9);
            if (const long formType = FormTypeOfCode(code))
                r.setFormType(formType);
        },
        QStringLiteral("ViewReport"));
}

// The list of the last Apply, whatever option has been chosen since.
void frmFormList::Private::ViewReportData()
{
    ShowReport(
        [&](clsReport_IFace& r) {
            r.setReportFilePath(tw::ProgramPaths::programFolder() + QStringLiteral("/Reports/misc/"));
            r.setReportType(kDataListReportTypes[listType]);
            r.setFormType(100);
            r.setSQL(dataListSQL);
        },
        QStringLiteral("ViewReportData"));
}

void frmFormList::Private::ShowReport(const std::function<void(clsReport_IFace&)>& setup, const QString& caption)
{
    std::optional<tw::ui::WaitCursor> busy(std::in_place);
    auto say = [&](const QString& text) {
        busy.reset();
        tw::ui::messages().show(q, Icon::None, Buttons::Ok, appTitle(), text);
    };
    try {
        report.reset();
        report = std::make_unique<clsReport_IFace>();
        report->setOrgID(modGlobal::CommitteeInfo().ID());
        report->setPopulateReportWithData(false);
        setup(*report);
        report->ConnectionVariables(tw::ProgramPaths::dataFile(), QString(), QString(), QString(), false);
        const QString problem = report->CreateReport();
        if (!problem.isEmpty()) {
            say(QStringLiteral("A problem occurred: ") + problem);
            return;
        }
        if (!report->ReportObject()) {
            say(QStringLiteral("No report created."));
            return;
        }
        std::unique_ptr<QObject> viewer = tw::windows().create(kViewer, {}, q);
        busy.reset();
        if (viewer->metaObject()->indexOfMethod("Load()") >= 0)
            QMetaObject::invokeMethod(viewer.get(), "Load");
        tw::WindowRegistry::setProperties(
            *viewer, {{QStringLiteral("ReportSource"), QVariant::fromValue(static_cast<ReportFacade*>(report.get()))}});
        if (!QMetaObject::invokeMethod(viewer.get(), "ShowReport", Q_ARG(bool, true)))
            tw::raiseError(438, QStringLiteral("frmFormList"), QStringLiteral("The preview window cannot show the report."));
        ShellWindows::ShowModal(*viewer);
    } catch (...) {
        busy.reset();
        modErrorMgmt::ShowErrorReport(caption);
    }
}

// ---- the data lists ------------------------------------------------------------------------------

void frmFormList::Private::SetupDataListColumns(int type)
{
    // Widths in twentieths of the list's width at load.
    const int w = listWidth > 0 ? listWidth : ui.lvForms->width();
    auto part = [w](double twentieths) { return int(w * twentieths / 20); };
    ListColumns columns{{QStringLiteral("Num"), QStringLiteral("Sequence"), 0, ListColumn::Number},
                        {QString(), QStringLiteral("Name"), part(8)},
                        {QString(), QStringLiteral("Street 1"), part(8)},
                        {QString(), QStringLiteral("Street 2"), part(8)},
                        {QString(), QStringLiteral("City"), part(4)},
                        {QString(), QStringLiteral("State"), part(1.5)},
                        {QString(), QStringLiteral("Zip"), part(3)}};
    if (type == DataListQuery::Employment) {
        columns.push_back({QString(), QStringLiteral("Occupation"), part(8)});
        columns.push_back({QString(), QStringLiteral("Employer"), part(8)});
        columns.push_back({QString(), QStringLiteral("Email"), part(4)});
        columns.push_back({QString(), QStringLiteral("Phone"), part(4)});
    } else {
        columns.push_back({QStringLiteral("Date"), QStringLiteral("Date"), part(4), ListColumn::Date, Qt::AlignHCenter});
        columns.push_back({QStringLiteral("Amount"), QStringLiteral("Amount"), part(4), ListColumn::Number, Qt::AlignRight});
    }
    modLvwAPI::SetColumns(ui.lvForms, columns);
}

void frmFormList::Private::LoadNameTypeFilter()
{
    ui.cboNameFilter->clear();
    ui.cboNameFilter->addItems(DataListQuery::NameTypes());
}

// The committees not deleted, by name; "<All Committees>" first when there are two or more.
bool frmFormList::Private::GetandPopulateCommitteeList()
{
    try {
        // A list that cannot be read is no list of "no committees": Apply would then list every
        // committee's rows as if one had been chosen.
        const tw::db::RecordsetPtr rs = modGlobal::Query(QStringLiteral("select CI.unique_id, CI.tav_id, CI.comm_name "
                                                                        "from comm_info CI where CI.date_deleted is null "
                                                                        "order by CI.comm_name "));
        struct Entry {
            QString text;
            long id;
        };
        std::vector<Entry> entries;
        for (; !rs->eof(); rs->moveNext()) {
            const tw::Value name = rs->field(2).value();
            entries.push_back({name.isNull() ? QStringLiteral("(unknown committee name) id: ") + rs->field(1).text() : name.text(),
                               long(rs->field(0).toLong())});
        }
        QComboBox* cbo = ui.cboCommittee;
        {
            const QSignalBlocker block(cbo);
            cbo->clear();
            if (entries.size() > 1)
                cbo->addItem(QStringLiteral("<All Committees>"), QVariant::fromValue<long>(0));
            for (const Entry& e : entries)
                cbo->addItem(e.text, QVariant::fromValue<long>(e.id));
            cbo->setCurrentIndex(cbo->count() > 0 ? 0 : -1);
        }
        SetSelectedCommittee();
        return true;
    } catch (...) {
        modGlobal::ShowError(QStringLiteral("Error retrieving committee list."),
                             QStringLiteral("frmFormList.GetandPopulateCommitteeList"));
        return false;
    }
}

void frmFormList::Private::SetSelectedCommittee()
{
    const int i = ui.cboCommittee->currentIndex();
    committeeID = i < 0 ? -1 : long(ui.cboCommittee->itemData(i).toLongLong());
}

int frmFormList::Private::ChosenListType() const
{
    if (ui.optEmpList->isChecked())
        return DataListQuery::Employment;
    if (ui.optContList->isChecked())
        return DataListQuery::Contributions;
    if (ui.optExpList->isChecked())
        return DataListQuery::Expenditures;
    return listType;
}

void frmFormList::Private::Apply()
{
    listType = ChosenListType();
    LoadDataList(modControlFuns::Today());
}

bool frmFormList::Private::LoadDataList(const QString& day)
{
    ui.cmdView->setEnabled(true);
    rowSelected = false;
    SetupDataListColumns(listType);   // a new, empty list of the type's columns
    ListModel* list = ListModel::Of(ui.lvForms);
    // A field may still hold what was typed into it: only a date reaches the query.
    for (QLineEdit* field : {ui.txtStartDate, ui.txtEndDate})
        field->setText(modControlFuns::FormatDateText(field->text()));
    DataListQuery::Filter filter;
    filter.startDate = ui.txtStartDate->text();
    filter.endDate = ui.txtEndDate->text();
    filter.nameType = ui.cboNameFilter->currentIndex();
    // "<All Committees>" (or a lone committee, the only one there is) sets no condition.
    filter.committeeID = ui.cboCommittee->currentIndex() > 0 ? committeeID : 0;
    dataListSQL = DataListQuery::Build(listType, day, filter);
    try {
        const bool employment = listType == DataListQuery::Employment;
        // Each row goes into the list as it is read: the query never holds the list a second time.
        long n = 0;
        QStringList cells;
        const auto add = [&](tw::db::Recordset& rs) {
            if (n++ == 0)
                list->BeginFill();
            cells.clear();
            cells << QString::number(n);
            for (int c = 0; c < 6; ++c)
                cells << rs.field(c).text();
            if (employment) {
                for (int c = 6; c < 10; ++c)
                    cells << rs.field(c).text();
            } else {
                cells << ListCells::Date(rs.field(8).value()) << AmountText(rs.field(9));
            }
            list->AddRow(cells);
            return true;
        };
        if (!modGlobal::ReadRows(dataListSQL, add, true))
            tw::raiseError(tw::err::DbGeneric, QStringLiteral("Tarnwick"), modGlobal::LastDataError());
        if (n == 0) {
            ui.cmdView->setEnabled(false);
            return false;
        }
        list->EndFill();
        modLvwAPI::SetListItemState(ui.lvForms, -1);
        return true;
    } catch (...) {
        // A read that failed part of the way shows nothing of it, and says so: an empty list would
        // read as "nothing found".
        list->Clear();
        modGlobal::ShowError(QStringLiteral("Error retrieving the data list."), QStringLiteral("frmFormList.LoadDataList"));
        return false;
    }
}

void frmFormList::Private::cmdExport_Click()
{
    if (modLvwAPI::RowCount(ui.lvForms) == 0)
        return;
    if (BrowseFile())
        ExportList(exportFolder, exportFile);
}

bool frmFormList::Private::BrowseFile()
{
    tw::ui::FileDialogRequest ask;
    ask.kind = tw::ui::FileDialogRequest::Kind::Save;
    ask.filters = {QStringLiteral("All Files (*)"), QStringLiteral("Comma Separated Values (*.csv)")};
    ask.selectedFilter = 1;
    ask.defaultSuffix = QStringLiteral("csv");
    ask.folder = exportFolder;
    ask.fileName = exportFile;
    ask.confirmOverwrite = true;
    const std::optional<QString> chosen = tw::ui::fileDialogs().choose(q, ask);
    if (!chosen)
        return false;
    exportFolder = chosen->left(chosen->size() - QFileInfo(*chosen).fileName().size());
    exportFile = *chosen;
    return true;
}

// Whatever the list shows, from its second column on, in its row order.
void frmFormList::Private::ExportList(const QString& folder, const QString& file)
{
    if (const auto refusal = DataListFile::Check(folder, file)) {
        tw::ui::messages().show(q, Icon::Exclamation, Buttons::Ok, refusal->title, refusal->text);
        return;
    }
    try {
        const ListModel* list = ListModel::Of(ui.lvForms);
        const int columns = int(list->Columns().size());
        QStringList headers;
        for (int c = 1; c < columns; ++c)
            headers << list->Columns()[size_t(c)].caption;
        const auto cell = [list](qsizetype r, int c) { return list->CellView(int(r), c + 1); };
        QString error;
        if (!DataListFile::Write(file, headers, list->RowCount(), cell, &error))
            tw::raiseError(75, QStringLiteral("frmFormList.ExportList"), QStringLiteral("File '") + file
                                                                             + QStringLiteral("' could not be written: ") + error);
    } catch (...) {
        modErrorMgmt::ShowErrorReport(QStringLiteral("ExportList"));
    }
}

