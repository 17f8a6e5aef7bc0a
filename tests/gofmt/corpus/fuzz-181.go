// e, er {
	bodyReader &= b¯¯¯¯|¯¯¯¯¯¯¯¯¯¯¯¯/ cr¯¯¯¯¯¯¯¯¯¯¯¯¯¯chaea