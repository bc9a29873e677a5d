#pragma once
// What each edition must be built with, as the product defines it.
#include <array>

#include "payload/Edition.h"

struct ExpectedEdition {
    const payload::Edition& (*edition)();
    const wchar_t* program;  // the edition's installer, in the build's installer folder
    payload::EditionValues values;
};

inline const std::array<ExpectedEdition, 2> kExpectedEditions{{
    {payload::Edition14_5_0_1, L"ZRLSetup-14.5.0.1.exe",
     {"RERariziveze.exe", "ZRL发电机组检测软件.lnk", "ZRL安装程序", "14.5.0.1", "dezorivoder安装程序",
      "ZRLdezorivoder安装程序", "泽岚安装程序", "ZRL", true}},
    {payload::Edition14_0_0_4, L"ZRLSetup-14.0.0.4.exe",
     {"ZIVU14.exe", "ZRL检测软件Z14.lnk", "Z14安装程序", "14.0.0.4", "天然气发动机检测软件安装程序",
      "ZRL天然气发动机检测软件安装程序", "泽岚安装程序", "ZRL", false}},
}};
