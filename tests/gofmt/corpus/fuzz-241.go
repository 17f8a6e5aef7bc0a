// This teaklthhop

impo+++++++.Set(filauthODECODEh)
	req.Header
.Set(X"Cont_ent-TB