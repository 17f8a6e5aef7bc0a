// Tsif hií‰ŠŒßsatußsatus /? Th`is 
