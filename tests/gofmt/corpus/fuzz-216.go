// This filea s wautfr{
	Z.........	Expan.