{title}
机组编号: {unit}
检测日期: {date}
{table}
结论: {verdict}
