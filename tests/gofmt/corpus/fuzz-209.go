/5ihs ±àfile imptThI


ed	t