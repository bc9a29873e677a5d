# Build values of edition 14.5.0.1: the one place where this edition differs from the other.
set(EDITION_APPLICATION_EXECUTABLE "RERariziveze.exe")
set(EDITION_SHORTCUT_NAME "ZRL发电机组检测软件.lnk")
set(EDITION_WINDOW_TITLE "ZRL安装程序")
set(EDITION_VERSION "14.5.0.1")
set(EDITION_FILE_DESCRIPTION "dezorivoder安装程序")
set(EDITION_COMMENTS "ZRLdezorivoder安装程序")
set(EDITION_PRODUCT_NAME "泽岚安装程序")
set(EDITION_COMPANY_NAME "ZRL")
# The manifest asks for administrator rights; this edition also uses the themed common controls.
set(EDITION_COMMON_CONTROLS_6 ON)
