#pragma once
// The installer's fixed names and the texts it shows, common to both editions (ANSI: the sources
// are UTF-8 and the compiler stores narrow literals as GBK).
namespace installer {

inline constexpr char kDefaultInstallDir[] = "C:\\Program Files\\ZRL检测软件Z14\\";
// Under HKEY_LOCAL_MACHINE: key "SOFTWARE\zrl", value "path".
inline constexpr char kInstallDirRegistryPath[] = "SOFTWARE\\zrl\\path";
inline constexpr char kProductFolder[] = "ZRL检测软件Z14";
inline constexpr char kUninstallerShortcut[] = "卸载.lnk";
inline constexpr char kUninstaller[] = "uninst.exe";
inline constexpr char kUsbDriverInstaller[] = "USBDrive.exe";
inline constexpr char kPlotLibrary[] = "iPlotLibrary.ocx";
inline constexpr char kAnalogLibrary[] = "isAnalogLibrary.ocx";
// The temporary archive: a file of this name in a folder made anew for each installation in the
// temporary folder, named by this start and random characters.
inline constexpr char kTemporaryArchive[] = "temp.tmp";
inline constexpr char kTemporaryArchiveFolderPrefix[] = "ZRLSetup-";
// The machine-wide claim that keeps installations, by either edition, to one at a time.
inline constexpr char kInstallationClaim[] = "ZRLSetup.Installation";
inline constexpr char kRegistrationProgram[] = "regsvr32.exe";

inline constexpr char kStartText[] = "开始安装";
inline constexpr char kFinishText[] = "安装完成";
inline constexpr char kBrowseText[] = "浏览...";
inline constexpr char kDirCaption[] = "安装目录";
inline constexpr char kFontName[] = "微软雅黑";

inline constexpr char kMessageTitle[] = "提示";
inline constexpr char kRunningQuestion[] = "检测到程序未关闭，安装程序将不能正常完成\r\n是否关闭程序继续安装?";
inline constexpr char kLaterButton[] = "下次再说";
inline constexpr char kEndProgramButton[] = "结束程序";

// Before the window: a system library the program binds at start is missing, or lacks a routine.
inline constexpr char kLibraryMissingMessage[] = "无法从系统文件夹加载 %s，安装程序无法启动。";
inline constexpr char kRoutineMissingMessage[] = "系统文件夹中的 %s 缺少 %s，安装程序无法启动。";
// The window cannot be made, or the toolkit cannot take it over to draw it.
inline constexpr char kWindowNotLoadedMessage[] = "无法创建安装程序的窗口，安装程序无法启动。";
inline constexpr char kWindowNotAttachedMessage[] = "无法显示安装程序的窗口，安装程序无法启动。";

inline constexpr char kInvalidDirMessage[] =
    "安装目录无效：请填写完整且不太长的路径，不能是磁盘的根目录或 Windows 文件夹，例如 C:\\Program Files\\ZRL检测软件Z14\\";
inline constexpr char kNotStartedMessage[] = "无法开始安装，请重试。";
inline constexpr char kOtherInstallerRunningMessage[] = "另一个安装程序正在运行，安装没有开始。请等它结束后重试。";
inline constexpr char kFolderMissingMessage[] = "找不到 Windows 文件夹、系统文件夹或临时文件夹，安装没有完成。";
inline constexpr char kArchiveFailedMessage[] = "无法写入临时文件，安装没有完成。请检查磁盘空间后重试。";
inline constexpr char kPlotLibraryFailedMessage[] =
    "无法写入控件 iPlotLibrary.ocx 到系统文件夹，安装没有完成。请关闭正在使用该控件的程序，并以管理员身份运行安装程序后重试。";
inline constexpr char kAnalogLibraryFailedMessage[] =
    "无法写入控件 isAnalogLibrary.ocx 到系统文件夹，安装没有完成。请关闭正在使用该控件的程序，并以管理员身份运行安装程序后重试。";
inline constexpr char kFolderNotUsableMessage[] =
    "无法创建安装目录或在其中写入文件，安装没有完成。请检查安装目录后重试。";
inline constexpr char kEntryInUseMessage[] =
    "安装目录中的程序文件正被其他程序使用，无法替换，安装没有完成。请关闭正在运行的程序后重试。";
inline constexpr char kExtractionFailedMessage[] =
    "无法把程序文件解压到安装目录，安装没有完成。请检查安装目录后重试。";

inline constexpr char kProblemsHeading[] = "安装已完成，但以下步骤没有成功：";
inline constexpr char kPlotRegistrationProblem[] = "注册控件 iPlotLibrary.ocx";
inline constexpr char kAnalogRegistrationProblem[] = "注册控件 isAnalogLibrary.ocx";
inline constexpr char kUsbDriverProblem[] = "启动 USB 驱动安装程序 USBDrive.exe";
inline constexpr char kRegistryProblem[] = "在注册表中记录安装目录";
inline constexpr char kDesktopShortcutProblem[] = "创建桌面的快捷方式";
inline constexpr char kStartMenuShortcutProblem[] = "创建开始菜单的快捷方式";

}  // namespace installer
