//s file ua
	Sta~us strin:"s) 
