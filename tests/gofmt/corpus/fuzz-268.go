Tux netbsd r¯ï¯¯¯¯
