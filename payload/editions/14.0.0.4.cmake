# Build values of edition 14.0.0.4: the one place where this edition differs from the other.
set(EDITION_APPLICATION_EXECUTABLE "ZIVU14.exe")
set(EDITION_SHORTCUT_NAME "ZRL检测软件Z14.lnk")
set(EDITION_WINDOW_TITLE "Z14安装程序")
set(EDITION_VERSION "14.0.0.4")
set(EDITION_FILE_DESCRIPTION "天然气发动机检测软件安装程序")
set(EDITION_COMMENTS "ZRL天然气发动机检测软件安装程序")
set(EDITION_PRODUCT_NAME "泽岚安装程序")
set(EDITION_COMPANY_NAME "ZRL")
# The manifest asks for administrator rights only.
set(EDITION_COMMON_CONTROLS_6 OFF)
